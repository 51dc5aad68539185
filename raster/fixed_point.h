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

inline int64_t toFixed(int32_t v) { return static_cast<int64_t>(v) * 65536; }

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
inline void clipSteps(int64_t p0, int64_t d, int64_t lo, int64_t hi, int64_t& kmin,
                      int64_t& kmax) {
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

}  // namespace kv
