/*
 * Sorts paths by their lower-cased ending. Only ".3ds" needs more than the name: isModelFile opens
 * such a file and looks at its first two bytes, while isSceneOrModelName accepts it unopened.
 */
#include "models/model_files.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>

#include "files/regular_file.h"

namespace kv::model {

namespace {

bool startsWithStudioChunk(const std::string& path) {
    const FilePtr f = openRegularFile(path);
    unsigned char id[2] = {};
    // A null handle or a file shorter than two bytes answers false, so it counts as no model.
    return f && std::fread(id, 1, 2, f.get()) == 2 && id[0] == 0x4D && id[1] == 0x4D;
}

}  // namespace

std::string lowerEnding(const std::string& path) {
    std::string ext = std::filesystem::path(path).extension().string();
    // std::tolower is undefined for negative values other than EOF, so a char that may be signed
    // goes through unsigned char first.
    for (char& ch : ext) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return ext;
}

const std::vector<std::string>& modelEndings() {
    static const std::vector<std::string> endings = {".obj", ".stl", ".ply",  ".gltf", ".glb",
                                                     ".dae", ".3mf", ".off",  ".fbx",  ".ac",
                                                     ".ase", ".lwo", ".ms3d", ".x",    ".amf"};
    return endings;
}

bool isModelFile(const std::string& path) {
    const std::string ext = lowerEnding(path);
    if (ext == ".3ds") return startsWithStudioChunk(path);
    const auto& m = modelEndings();
    return std::find(m.begin(), m.end(), ext) != m.end();
}

bool isSceneOrModelName(const std::string& path) {
    const std::string ext = lowerEnding(path);
    const auto& m = modelEndings();
    return ext == ".3ds" || std::find(m.begin(), m.end(), ext) != m.end();
}

}  // namespace kv::model
