#pragma once
#include <cstdint>
#include <vector>

namespace kv {

// What the depth buffer is cleared to before a frame drawn with the depth
// test: 2^31 (the single float with bits 0x4F000000), farther than anything.
inline constexpr float kDepthClear = 2147483648.0f;

// The frame the renderer draws into, sized for the largest frame, and its
// layout. Pixel (x, y) is q[y * mv + x], row 0 at the top; ZB is the depth
// buffer beside it (smaller is nearer). The frame is mx + 1 by my + 1
// pixels with row stride mv = mx + 1. Written by the layout only while no
// render thread draws; q and ZB by the render thread only. (Where the
// display surface sits in the window is the window's own business.)
struct FrameBuffers {
    FrameBuffers();

    std::vector<uint32_t> q;
    std::vector<float> ZB;
    uint16_t mx = 0, my = 0, mv = 0;
};

}  // namespace kv
