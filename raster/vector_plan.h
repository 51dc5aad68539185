#pragma once
#include <cstdint>

#include "raster/sweep_line.h"

namespace kv {

// Plans lines from .. from + n - 1 of p (n at most 16) into lines[0..n-1]
// exactly as planLine would, eight lines at a time with AVX-512
// (hand-written: the double divisions and roundings of eight lines take
// one instruction each, IEEE-exact like the scalar ones, where small
// polygons spend most of their time). Returns a bit per line it left to
// planLine: those that cross the target's edges (they need clipping) or
// take 1024 samples or more. Call it only when
// sweepPathOffered(SweepPath::Avx512).
uint32_t planLinesAvx512(const SweepPlan& p, int32_t from, int32_t n, SweepLine* lines);

// Fewer lines than this take planLine alone.
inline constexpr int32_t kVectorPlanMin = 3;

}  // namespace kv
