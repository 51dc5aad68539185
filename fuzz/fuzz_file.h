#pragma once
// Fuzz input handed to the loaders the way they take it: as a file. Each
// process writes its own scratch file in the temporary folder.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

namespace kv::fuzz {

inline std::string scratchName(const std::string& ending) {
    const char* dir = std::getenv("TMPDIR");
    return std::string(dir && *dir ? dir : "/tmp") + "/kvfuzz-" + std::to_string(::getpid()) +
           ending;
}

// Writes the bytes to this process's scratch file with the given ending.
inline std::string fuzzFile(const std::string& ending, const uint8_t* data, size_t size) {
    const std::string name = scratchName(ending);
    std::FILE* f = std::fopen(name.c_str(), "wb");
    if (!f) std::abort();
    if (size > 0 && std::fwrite(data, 1, size, f) != size) std::abort();
    std::fclose(f);
    return name;
}

}  // namespace kv::fuzz
