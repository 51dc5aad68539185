#pragma once
#include <string>

namespace kv {

// The scene file `step` places after (1) or before (-1) `current` among the
// ".3ds" files and the model files (model::isSceneOrModelName, any letter
// case) of its folder in name order, wrapping round at either end. Empty
// when the folder cannot be read or holds no other such file.
std::string neighbourScene(const std::string& current, int step);

}  // namespace kv
