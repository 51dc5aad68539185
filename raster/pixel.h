#pragma once
#include <cstdint>

namespace kv {

// Colour packing of frame pixels 0x00RRGGBB.

// (r << 16) + (g << 8) + b: a plain sum, no masking or clamping, so a
// channel above 255 carries into the next.
constexpr uint32_t makemask(int32_t r, int32_t g, int32_t b) {
    return (static_cast<uint32_t>(r) << 16) + (static_cast<uint32_t>(g) << 8) +
           static_cast<uint32_t>(b);
}

// The channels of col: b its low byte, g the next, r all above (not
// masked: a top byte stays in r).
constexpr void getmask(int32_t& r, int32_t& g, int32_t& b, uint32_t col) {
    b = static_cast<int32_t>(col & 255);
    r = static_cast<int32_t>(col >> 16);
    g = static_cast<int32_t>((col >> 8) & 255);
}

}  // namespace kv
