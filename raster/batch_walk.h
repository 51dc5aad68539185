#pragma once
#include <cstdint>

#include "raster/colour_paths.h"
#include "raster/sweep_batch.h"

namespace kv {

// The lines the batch planner planned for polygon i, walked with shader
// as sweepQuad walks them: every line gets shader.line() in order, and
// those with samples on the target shader.walk(). The lines the planner
// left (they cross the target's edges) are planned here one by one.
template <class Shader>
void walkPlanned(const DrawTarget& t, const BatchPlan& p, int i, const texture& a, Shader& shader) {
    const auto low = [](int64_t v) { return static_cast<uint32_t>(v); };
    shader.startPolygon(p.vs[i]);
    for (int32_t l = p.first[i], end = p.first[i] + p.vs[i]; l < end; ++l) {
        const auto hs = static_cast<int32_t>(p.hs[l]);
        if (p.missesAt(l)) {
            shader.line(hs, hs);
        } else if (p.insideAt(l)) {
            const SampleRun run{low(p.lx[l]),
                                low(p.ly[l]),
                                0,
                                low(p.xs[l]),
                                low(p.ys[l]),
                                low(kShortLineTexelSteps[hs]),
                                hs,
                                a.sampleRow(static_cast<size_t>(p.vi[l]))};
            shader.walk(run, t.mv, shader.line(hs, 0));
        } else {
            SweepLine line;
            planLine(p.sweepPlan(i, a), p.line[l], line);
            const auto state = shader.line(line.hs, line.first);
            if (line.first < line.hs) shader.walk(line.run, t.mv, state);
        }
    }
}

// Sweeps the batch in order: a planned polygon with the shader
// shade(i, make) builds around the colour make() gives, as sweepWith
// would colour it (worked out once for a one-colour texture); a polygon
// planned with a lit colour the vector walks do not take, or one the
// planner left, by alone(i); each followed by after(i).
template <class Shade, class Alone>
void sweepBatch(const DrawTarget& t, const QuadBatch& b, double eQuality, Shade shade, Alone alone,
                AfterEach after) {
    BatchPlan& p = threadBatchPlan();
    planBatchAvx512(t, b, eQuality, p);
    const auto walk = [&](int i, auto make) {
        auto shader = shade(i, make);
        walkPlanned(t, p, i, *b.a[i], shader);
    };
    for (int i = 0; i < b.n; ++i) {
        if (t.stopping()) return;
        const texture& a = *b.a[i];
        if (p.way[i] == BatchPlan::Way::kAlone) {
            alone(i);
        } else if (p.way[i] == BatchPlan::Way::kPlanned) {
            if (a.solid()) {
                const uint32_t texel = a.at(0, 0);
                const SolidColour solid{b.lit[i] ? LitColour(b.lum[i])(texel) : texel};
                walk(i, [solid] { return solid; });
            } else if (!b.lit[i]) {
                walk(i, [] { return PlainColour{}; });
            } else if (LitColour::quickFor(b.lum[i])) {
                walk(i, [lum = b.lum[i]] { return LitColour(lum); });
            } else {
                alone(i);
            }
        }
        after(i);
    }
}

}  // namespace kv
