#pragma once
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "base/fixed_point.h"
#include "base/rounding.h"
#include "base/texture.h"
#include "raster/draw_target.h"
#include "raster/sweep_line.h"
#include "raster/sweep_path.h"
#include "raster/vector_plan.h"

namespace kv {

// Corners of one projected quadrilateral: 1 and 2 span the first sample
// line, 3 and 4 the last; the left side runs 1 to 3, the right side 2 to 4.
struct Quad {
    int32_t x1, y1, x2, y2, x3, y3, x4, y4;
};

// The sample density a sweep uses: the quality is one of the menu's
// densities; anything else is held to a range that keeps every count and
// step within its integer type.
inline double sweepQuality(double eQuality) {
    return std::isfinite(eQuality) ? std::clamp(eQuality, 0.01, 16.0) : 1.2;
}

// The rows beyond its corners' rows that a polygon whose corners span
// `extent` pixels (the larger of its columns' and its rows' spans) may
// write when swept at density eQuality, or outlined. Each position is a
// start plus whole 16.16 steps, each within half a unit of the exact
// step, so it lies within steps / 131072 pixels of the exact line: the
// sweep takes at most vs + hs steps to a sample, vs <= (1.5 E + 1) q and
// hs <= (E + 22) q + 1 (its lines' ends already lie up to 20 pixels off),
// a line E. One row more covers the truncation of a position just below
// the top corner's row, one the anti-aliased line's second pixel, and one
// spare.
inline int64_t reachMargin(int64_t extent, double eQuality) {
    const double q = std::max(sweepQuality(eQuality), 1.0);
    const double steps = (3.0 * static_cast<double>(extent) + 24.0) * q + 2.0;
    if (!(steps < 32.0 * 131072.0)) return kReachMargin;
    return std::min<int64_t>(kReachMargin, 3 + static_cast<int64_t>(steps / 131072.0));
}

// The 16.16 bounds of the target's samples: the last column's and the
// band's rows.
struct FixedBounds {
    int64_t xHi, yLo, yHi;
};
inline FixedBounds fixedBounds(const DrawTarget& S) {
    return {int64_t{S.mx} * kFixedOne + (kFixedOne - 1), int64_t{S.top} * kFixedOne,
            int64_t{S.bottom} * kFixedOne + (kFixedOne - 1)};
}

// The quadrilateral sweep shared by the sweep fills. A left point walks the
// side 1-3 and a right point the side 2-4 in vs steps; between them each
// sample line plots hs evenly spaced samples, u growing across the line and
// v along the sides. The Shader decides what the samples do:
//   startPolygon(vs); then for every line, in order,
//   state = line(hs, first) and, when it has samples on the target,
//   walk(run, mv, state), going through them with walkSamples.
//
// Every position is the start plus a whole number of fixed-point steps, so
// the samples that fall outside the frame, or outside the target's rows,
// are skipped in closed form: a line that misses them costs nothing, and
// the pixels written are exactly those of the full sweep.
//
// Lines are planned a batch at a time before any is walked: the steps of
// each line take divisions that do not depend on the lines before, and
// worked out side by side they overlap.
//
// Path is the planner's: the scalar path's sweep holds no call to the
// vector code, which would cost its sample loop registers.
template <SweepPath Path, class Shader>
void sweepQuad(const DrawTarget& S, const Quad& c, const texture& a, double eQuality,
               Shader& shader) {
    eQuality = sweepQuality(eQuality);
    const int32_t mx = S.mx, my = S.my;
    // Samples lie between the corners, so a polygon whose corners all lie
    // beyond one edge of the frame cannot reach it. Any other polygon is
    // swept: one that spans the frame with every corner outside it covers it.
    const auto all = [](int32_t p, int32_t q, int32_t r, int32_t t, auto beyond) {
        return beyond(p) && beyond(q) && beyond(r) && beyond(t);
    };
    const auto below0 = [](int32_t v) { return v < 0; };
    if (all(c.x1, c.x2, c.x3, c.x4, below0) || all(c.y1, c.y2, c.y3, c.y4, below0) ||
        all(c.x1, c.x2, c.x3, c.x4, [mx](int32_t x) { return x > mx; }) ||
        all(c.y1, c.y2, c.y3, c.y4, [my](int32_t y) { return y > my; }))
        return;
    for (int32_t v : {c.x1, c.y1, c.x2, c.y2, c.x3, c.y3, c.x4, c.y4})
        if (!fitsFixed(v)) return;

    const auto len = [](int32_t dx, int32_t dy) {
        return roundEven(std::sqrt(double(dx) * dx + double(dy) * dy));
    };
    const double d13 = len(c.x1 - c.x3, c.y1 - c.y3);
    const double d24 = len(c.x2 - c.x4, c.y2 - c.y4);
    int32_t vs = roundInt(std::max(d13, d24) * eQuality);
    if (vs == 0) vs = 1;

    const auto r64 = [](double v) { return static_cast<int64_t>(roundEven(v)); };
    const auto sideStep = [vs, r64](int32_t d) { return r64(double(d) / vs * kFixedOne); };
    const int64_t lxs = sideStep(c.x3 - c.x1), lys = sideStep(c.y3 - c.y1);
    const int64_t rxs = sideStep(c.x4 - c.x2), rys = sideStep(c.y4 - c.y2);
    const int64_t vstep = r64(254.0 / vs * kFixedOne);

    const FixedBounds bounds = fixedBounds(S);
    const SweepPlan plan{
        toFixed(c.x1), toFixed(c.y1), toFixed(c.x2), toFixed(c.y2), lxs,        lys,        rxs,
        rys,           vstep,         eQuality,      bounds.xHi,    bounds.yLo, bounds.yHi, &a};
    const uint32_t mv = S.mv;
    shader.startPolygon(vs);
    // Work since the last look at the stop request: a polygon may need
    // billions of samples, and a frame is abandoned within a few thousand.
    int64_t sinceLook = 0;
    constexpr int64_t kLookEvery = 4096;
    constexpr int32_t kBatch = 16;
    SweepLine lines[kBatch];
    for (int32_t from = 0; from < vs; from += kBatch) {
        if (sinceLook >= kLookEvery) {
            sinceLook = 0;
            if (S.stopping()) return;
        }
        const int32_t n = std::min(kBatch, vs - from);
        // The vector planner leaves the lines it cannot plan alone (clipped
        // or very long ones) to the scalar one; one or two lines cost it
        // more than the scalar planner.
        uint32_t scalarLines = (1u << n) - 1;
        if constexpr (Path == SweepPath::Avx512)
            if (n >= kVectorPlanMin) scalarLines = planLinesAvx512(plan, from, n, lines);
        for (int32_t j = 0; j < n; ++j)
            if (scalarLines >> j & 1) planLine(plan, from + j, lines[j]);
        for (int32_t j = 0; j < n; ++j) {
            const SweepLine& l = lines[j];
            const auto state = shader.line(l.hs, l.first);
            sinceLook += 16;
            if (l.first < l.hs) {
                sinceLook += l.run.count;
                shader.walk(l.run, mv, state);
            }
        }
    }
}

}  // namespace kv
