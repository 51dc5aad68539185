#pragma once
#include <string>
#include <vector>

#include "shell/headless/cli_options.h"

namespace kv {

// Whether --render would write over a file it reads for its pictures: the
// scene, one of its textures (`textures`, the names its group headers
// gave) or the background picture. Names are compared by the device and
// inode they end at, so a link or another way to the same file counts
// too; with --out-pattern every frame's name is looked at. Answers the
// line that refuses the run, "korvane: cannot write NAME: it is the scene
// being drawn" (or "it is the scene's texture TEXTURE", "it is the
// background picture"), or an empty text when no output is an input.
std::string outputClash(const CliOptions& o, const std::vector<std::string>& textures);

}  // namespace kv
