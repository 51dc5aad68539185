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
#include "raster/sweep_walk.h"

namespace kv {

// Corners of one projected quadrilateral: 1 and 2 span the first sample
// line, 3 and 4 the last; the left side runs 1 to 3, the right side 2 to 4.
struct Quad {
    int32_t x1, y1, x2, y2, x3, y3, x4, y4;
};

// Whether a sample line from (lx, ly) to (rx, ry) with hs samples surely
// has none in 0..xHi by yLo..yHi, told before its steps are worked out. Its
// samples lie within the end points' box but for the rounding of the
// steps, under half a unit per step, so less than hs / 2 + 1 units.
inline bool lineMisses(int64_t lx, int64_t ly, int64_t rx, int64_t ry, int32_t hs, int64_t xHi,
                       int64_t yLo, int64_t yHi) {
    const int64_t slack = hs / 2 + 1;
    return std::max(lx, rx) + slack < 0 || std::min(lx, rx) - slack > xHi ||
           std::max(ly, ry) + slack < yLo || std::min(ly, ry) - slack > yHi;
}

// The 16.16 step of texture u across a sample line of hs samples, 255 / hs;
// worked out once for the short lines most polygons have.
inline int64_t texelStepOf(int32_t hs) {
    return static_cast<int64_t>(roundEven(255.0 / hs * kFixedOne));
}
inline const std::array<int32_t, 1024> kShortLineTexelSteps = [] {
    std::array<int32_t, 1024> steps{};
    for (int32_t hs = 1; hs < 1024; ++hs) steps[hs] = static_cast<int32_t>(texelStepOf(hs));
    return steps;
}();
inline int64_t texelStep(int32_t hs) {
    return hs < 1024 ? kShortLineTexelSteps[hs] : texelStepOf(hs);
}

// One sample line as the sweep plans it: its sample count hs, the first
// sample on the target (hs when none is) and the run of samples there.
struct SweepLine {
    int32_t hs;
    int64_t first;
    SampleRun run;
};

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
template <class Shader>
void sweepQuad(const DrawTarget& S, const Quad& c, const texture& a, double eQuality,
               Shader& shader) {
    // The quality is one of the menu's densities; anything else is held to
    // a range that keeps every count and step within its integer type.
    eQuality = std::isfinite(eQuality) ? std::clamp(eQuality, 0.01, 16.0) : 1.2;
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

    const int64_t xHi = int64_t{mx} * kFixedOne + (kFixedOne - 1);
    const int64_t yLo = int64_t{S.top} * kFixedOne,
                  yHi = int64_t{S.bottom} * kFixedOne + (kFixedOne - 1);
    // Fills in l field by field, which later reads of the whole take
    // straight from the stores.
    const auto plan = [&](int32_t line, SweepLine& l) {
        const int64_t lx = toFixed(c.x1) + line * lxs, ly = toFixed(c.y1) + line * lys;
        const int64_t rx = toFixed(c.x2) + line * rxs, ry = toFixed(c.y2) + line * rys;
        const int64_t span = std::max(std::llabs(lx - rx) >> 16, std::llabs(ly - ry) >> 16);
        const int32_t hs = std::max(static_cast<int32_t>(roundEven(double(span) * eQuality)), 1);
        l.hs = l.first = hs;
        if (lineMisses(lx, ly, rx, ry, hs, xHi, yLo, yHi)) return;
        const auto quick = [](double v) { return static_cast<int64_t>(roundEven(v)); };
        const int64_t xs = quick(double(rx - lx) / hs);
        const int64_t ys = quick(double(ry - ly) / hs);
        int64_t kmin = 0, kmax = hs - 1;
        clipLine(lx, xs, ly, ys, 0, xHi, yLo, yHi, kmin, kmax);
        if (kmin > kmax) return;
        const int64_t us = texelStep(hs);
        const auto vi = static_cast<uint32_t>(std::min<int64_t>((line * vstep) >> 16, 255));
        const auto low = [](int64_t v) { return static_cast<uint32_t>(v); };
        l.first = kmin;
        SampleRun& r = l.run;
        r.x = low(lx + kmin * xs), r.y = low(ly + kmin * ys), r.u = low(kmin * us);
        r.xs = low(xs), r.ys = low(ys), r.us = low(us);
        r.count = kmax - kmin + 1;
        r.texels = a.row(vi);
    };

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
        for (int32_t j = 0; j < n; ++j) plan(from + j, lines[j]);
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
