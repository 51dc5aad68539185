#pragma once
#include <string>
#include <utility>
#include <vector>

#include "scene/scene_host.h"
#include "scene/scene_tables.h"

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

// A scene file read whole, not yet shown: its tables (the pivot and every
// vertex already moved 20 units along +z), its option lines in file order
// (each an option and whether the line switches it on), and the keyboard
// limits worked out from its size, and the texture file names its group
// headers gave, in file order, as written (relative to the scene's folder
// unless absolute), whether they loaded or not; empty names are left out.
struct SceneRead {
    SceneTables tables;
    std::vector<std::pair<MenuOption, bool>> options;
    double zlimit = 0;
    double kbConst = 1;
    std::vector<std::string> textureFiles;
};

// Reads the scene file `name` into a scene of its own, which starts as a
// copy of `current`: a texture slot whose file loads nothing keeps what the
// current scene has there. Textures load and log through the host as they
// are met; nothing else outside changes. Any failure throws InputError
// with the text for the user and where reading stopped; a bad colour
// definition is also written to the log first.
SceneRead readScene(const SceneTables& current, const std::string& name, SceneHost& host);

}  // namespace kv
