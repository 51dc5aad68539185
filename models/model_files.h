#pragma once
#include <string>
#include <vector>

namespace kv::model {

// The ending of a file name, lower case, with its dot (".obj"); empty
// when it has none.
std::string lowerEnding(const std::string& path);

// The endings (lower case, with the dot) of the model files the viewer
// offers to open besides its scenes.
const std::vector<std::string>& modelEndings();

// Whether a file is a model for the converter rather than a scene: its
// ending is a model's, or it ends in ".3ds" and is 3D Studio's binary
// format (it starts with the chunk id 0x4D4D, which no scene text does).
bool isModelFile(const std::string& path);

// Whether the name's ending is a scene's or a model's (what a folder's
// next and previous files, and a drop, may be).
bool isSceneOrModelName(const std::string& path);

}  // namespace kv::model
