#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "raster/draw_target.h"
#include "render/renderer.h"
#include "render/state.h"
#include "tests/support/test_files.h"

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

// The whole frame of s as a fill's target.
inline DrawTarget wholeFrame(State& s) {
    return {s.q.data(), s.ZB.data(), s.mv, s.mx, s.my, 0, s.my};
}

// One frame of sz pixels drawn by r, whole.
inline void drawOnce(Renderer& r, int32_t sz) { EXPECT_TRUE(r.drawFrame(sz)); }

// A scene of one colour square 2 units wide, 10 units in front of the eye,
// about the pivot (0, 0, 10): frames of it really draw.
inline void oneSquare(State& s) {
    s.p = 1;
    s.c[1] = 1;
    s.a[1][1] = {-1, -1, 10};
    s.a[1][2] = {1, -1, 10};
    s.a[1][3] = {-1, 1, 10};
    s.a[1][4] = {1, 1, 10};
    s.cx = s.cy = 0;
    s.cz = 10;
}

}  // namespace kv::test
