#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>

#include "base/fixed_point.h"
#include "base/rounding.h"
#include "base/texture.h"
#include "raster/sweep_walk.h"

namespace kv {

// Whether a sample line from (lx, ly) to (rx, ry) with hs samples surely
// has none in 0..xHi by yLo..yHi, told before its steps are worked out. Its
// samples lie within the end points' box but for the rounding of the
// steps, under half a unit per step, so less than hs / 2 + 1 units. The
// four tests are all made and joined without branches: which of them
// holds changes from line to line, which a branch would mispredict.
inline bool lineMisses(int64_t lx, int64_t ly, int64_t rx, int64_t ry, int32_t hs, int64_t xHi,
                       int64_t yLo, int64_t yHi) {
    const int64_t slack = hs / 2 + 1;
    return (std::max(lx, rx) + slack < 0) | (std::min(lx, rx) - slack > xHi) |
           (std::max(ly, ry) + slack < yLo) | (std::min(ly, ry) - slack > yHi);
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

// What the sample lines of one polygon are planned from: the 16.16 starts
// of the left and right points and their steps per line, the step of
// texture v, the sample density, the target's 16.16 bounds and the texture.
struct SweepPlan {
    int64_t lx0, ly0, rx0, ry0;
    int64_t lxs, lys, rxs, rys, vstep;
    double eQuality;
    int64_t xHi, yLo, yHi;
    const texture* a;
};

// Plans sample line `line`: its count, and where a line has samples on the
// target, the first of them and the run. Fills in l field by field, which
// later reads of the whole take straight from the stores. Inlined into the
// sweep, as each polygon plans only a few lines.
[[gnu::always_inline]] inline void planLine(const SweepPlan& p, int32_t line, SweepLine& l) {
    const int64_t lx = p.lx0 + line * p.lxs, ly = p.ly0 + line * p.lys;
    const int64_t rx = p.rx0 + line * p.rxs, ry = p.ry0 + line * p.rys;
    const int64_t span = std::max(std::llabs(lx - rx) >> 16, std::llabs(ly - ry) >> 16);
    const int32_t hs = std::max(static_cast<int32_t>(roundEven(double(span) * p.eQuality)), 1);
    l.hs = l.first = hs;
    if (lineMisses(lx, ly, rx, ry, hs, p.xHi, p.yLo, p.yHi)) return;
    const auto quick = [](double v) { return static_cast<int64_t>(roundEven(v)); };
    const int64_t xs = quick(double(rx - lx) / hs);
    const int64_t ys = quick(double(ry - ly) / hs);
    int64_t kmin = 0, kmax = hs - 1;
    clipLine(lx, xs, ly, ys, 0, p.xHi, p.yLo, p.yHi, kmin, kmax);
    if (kmin > kmax) return;
    const int64_t us = texelStep(hs);
    const auto vi = static_cast<uint32_t>(std::min<int64_t>((line * p.vstep) >> 16, 255));
    const auto low = [](int64_t v) { return static_cast<uint32_t>(v); };
    l.first = kmin;
    SampleRun& r = l.run;
    r.x = low(lx + kmin * xs), r.y = low(ly + kmin * ys), r.u = low(kmin * us);
    r.xs = low(xs), r.ys = low(ys), r.us = low(us);
    r.count = kmax - kmin + 1;
    r.texels = p.a->sampleRow(vi);
}

}  // namespace kv
