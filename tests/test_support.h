#pragma once
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>

#include "render/renderer.h"
#include "render/state.h"

namespace kv::test {

// A fresh state laid out to a W-wide frame (640 x 480 by default).
inline std::unique_ptr<State> makeState(int W = 640) {
    auto s = std::make_unique<State>();
    layoutFrame(*s, W);
    return s;
}

// A texture whose texel [u][v] encodes its own coordinates: 0x00uuvv.
inline std::unique_ptr<texture> coordTexture() {
    auto t = std::make_unique<texture>();
    for (int u = 0; u < 256; ++u)
        for (int v = 0; v < 256; ++v) (*t)[u][v] = static_cast<uint32_t>(u << 8 | v);
    return t;
}

inline uint32_t pixel(const State& s, int x, int y) { return s.q[y * s.mv + x]; }

// A scratch file in the test's working folder.
inline std::string writeFile(const std::string& name, const std::string& bytes) {
    std::ofstream(name, std::ios::binary) << bytes;
    return name;
}

}  // namespace kv::test
