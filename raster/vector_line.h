#pragma once
#include <cstdint>

#include "raster/draw_target.h"

namespace kv {

// The anti-aliased line's walk: steps + 1 positions from (x, y) on, each
// the one before plus (xs, ys) in double precision, one of the two
// advancing by exactly one pixel a step (the major axis), so that no two
// steps touch the same pixel. At each position on the frame (x, y >= 0)
// the line colour (channels lr, lg, lb) is blended into the pixel there,
// keeping the share f of its old colour, and into its neighbour across the
// major axis, keeping 1 - f, f being the fraction of the minor coordinate.
struct SmoothLineWalk {
    double x, y, xs, ys;
    int32_t steps;
    bool xMajor;
    int32_t lr, lg, lb;
};

// The walk eight steps at a time with AVX-512 (hand-written: the blends'
// gathers and scatters are safe only because the steps' pixels differ,
// which the compiler cannot know). It writes exactly what the scalar walk
// writes. Call it only when sweepPathOffered(SweepPath::Avx512) and every
// pixel index of the target fits 31 bits (vectorLineFits).
void smoothLineAvx512(const DrawTarget& t, const SmoothLineWalk& w);

inline bool vectorLineFits(const DrawTarget& t) {
    return t.mx >= 0 && t.bottom < (1 << 30) &&
           (int64_t{t.bottom} + 2) * t.mv + t.mx + 2 < (int64_t{1} << 31);
}

// Lines of fewer steps take the scalar walk.
inline constexpr int32_t kVectorLineMin = 2;

}  // namespace kv
