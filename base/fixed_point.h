#pragma once
#include <cstdint>

namespace kv {

// Screen positions and texture coordinates are 16.16 fixed point. A
// position's pixel is its 32-bit value shifted right by 16 as unsigned, so a
// negative position lands at 32768 or more and is never drawn.
constexpr int32_t kFixedMin = -32768;
constexpr int32_t kFixedMax = 32767;

// Corners that do not fit a 16.16 position cannot be swept; fills and the
// fast line leave such a polygon or line undrawn.
inline bool fitsFixed(int32_t v) { return v >= kFixedMin && v <= kFixedMax; }

// One pixel (or one texel) in 16.16 fixed point.
inline constexpr int64_t kFixedOne = 65536;

inline int64_t toFixed(int32_t v) { return static_cast<int64_t>(v) * kFixedOne; }

// The pixel of a 16.16 position held in 64 bits, as the 32-bit value it
// stands for would give it.
inline uint16_t pixelOf(int64_t pos) {
    return static_cast<uint16_t>(static_cast<uint32_t>(pos) >> 16);
}

inline int64_t floorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

inline int64_t ceilDiv(int64_t a, int64_t b) { return -floorDiv(-a, b); }

// Narrows [kmin, kmax] to the k with lo <= p0 + k * d <= hi.
inline void clipSteps(int64_t p0, int64_t d, int64_t lo, int64_t hi, int64_t& kmin, int64_t& kmax) {
    if (d == 0) {
        if (p0 < lo || p0 > hi) kmax = kmin - 1;
        return;
    }
    if (d > 0) {
        if (const int64_t a = ceilDiv(lo - p0, d); a > kmin) kmin = a;
        if (const int64_t b = floorDiv(hi - p0, d); b < kmax) kmax = b;
    } else {
        if (const int64_t a = ceilDiv(hi - p0, d); a > kmin) kmin = a;
        if (const int64_t b = floorDiv(lo - p0, d); b < kmax) kmax = b;
    }
}

// Narrows 0..kmax to the k whose point (x0 + k * dx, y0 + k * dy) lies in
// xlo..xhi and ylo..yhi. When the first and the last point both lie inside,
// every point between them does, and no division is needed.
inline void clipLine(int64_t x0, int64_t dx, int64_t y0, int64_t dy, int64_t xlo, int64_t xhi,
                     int64_t ylo, int64_t yhi, int64_t& kmin, int64_t& kmax) {
    const auto in = [](int64_t v, int64_t lo, int64_t hi) { return v >= lo && v <= hi; };
    if (in(x0, xlo, xhi) && in(y0, ylo, yhi) && in(x0 + kmax * dx, xlo, xhi) &&
        in(y0 + kmax * dy, ylo, yhi))
        return;
    clipSteps(x0, dx, xlo, xhi, kmin, kmax);
    clipSteps(y0, dy, ylo, yhi, kmin, kmax);
}

}  // namespace kv
