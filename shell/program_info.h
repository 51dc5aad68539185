#pragma once
#include <cstdint>
#include <string>

namespace kv {

// What the viewer knows of itself: the start directory (ending in "/"),
// the build mode text and the build number.
struct ProgramInfo {
    std::string fRootDir;
    std::string isDebug = "RELEASE";
    int32_t bld = 0;
};

}  // namespace kv
