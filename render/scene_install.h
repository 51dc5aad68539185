#pragma once
#include <string>

#include "render/state.h"
#include "scene/scene_host.h"
#include "scene/scene_reader.h"

namespace kv {

// Puts a scene read in place: its option lines run the host's menu
// commands in order, its tables replace the state's, and the keyboard
// limits are set. Must run while no render thread draws.
void installScene(State& s, SceneRead&& scene, SceneHost& host);

// The scene command's whole read: readScene, installScene, then "Press
// SPACE" to the user. A failure leaves the state as it was.
void Open3ds(State& s, const std::string& name, SceneHost& host);

}  // namespace kv
