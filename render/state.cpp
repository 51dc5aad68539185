/*
 * Allocates the frame buffers at a fixed size and lays out the frame without resizing them.
 */
#include "render/state.h"

#include <algorithm>
#include <cmath>

#include "render/lighting.h"

namespace kv {

FrameBuffers::FrameBuffers() : q(kFramePixels, 0), ZB(kFramePixels, 0.0f) {}

LightingTable::LightingTable() { buildLaR(LaR); }

void layoutFrame(State& s, int W) {
    W = std::clamp(W, 1, kMaxW);
    int H = static_cast<int>(std::nearbyint(0.75 * W));
    H = std::clamp(H, 1, kMaxH);
    const int oldMy = s.my;
    s.mx = static_cast<uint16_t>(W - 1);
    s.my = static_cast<uint16_t>(H - 1);
    s.mv = static_cast<uint16_t>(W);
    // An old my of 0, as W = 1 leaves, cannot be divided by, so scale starts over. Otherwise it
    // follows the height: my from 599 to 299 takes 449.25 to 224.25.
    if (s.scale < 0 || oldMy == 0)
        s.scale = s.my * 0.75;
    else
        s.scale = s.scale * s.my / oldMy;
}

}  // namespace kv
