#pragma once
#include <string>

#include "render/state.h"
#include "scene/scene_host.h"

namespace kv {

// Texts of the scene reader.
inline constexpr const char* kInvalidNumber = "Invalid numeric input";
inline constexpr const char* kRgbErrors[3] = {
    "Error on first parameter of RGB definition",
    "Error on second parameter of RGB definition",
    "Error on third parameter of RGB definition",
};
inline constexpr const char* kPressSpace = "Press SPACE to unfreeze the renderer.";
inline constexpr const char* kTooManyGroups =
    "The scene has more than 10 groups: loading stopped at the 11th group header.";
inline constexpr const char* kTooManyPolygons =
    "The scene has more than 10000 polygons: loading stopped at polygon 10001.";

// Reads the scene file name into the scene state: pivot, option lines,
// groups and their polygons; then moves the scene 20 units along +z and
// sets the keyboard limits zlimit and kbConst. Must run while no render
// thread draws. Any failure throws InputError with the text for the user,
// leaving what was read so far; a bad colour definition is also written to
// the log first.
void Open3ds(State& s, const std::string& name, SceneHost& host);

}  // namespace kv
