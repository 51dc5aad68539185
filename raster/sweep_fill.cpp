#include <type_traits>

#include "raster/colour_paths.h"
#include "raster/fills.h"
#include "raster/sweep_batch.h"

namespace kv {

namespace {

// Writes each sample's texel, coloured; a later sample on the same pixel
// wins. On the vector path, runs long enough go to the vector walk.
template <class Colour, SweepPath Path>
struct PlainShader {
    struct Line {};
    const DrawTarget& t;
    Colour colour;
    void startPolygon(int32_t) {}
    Line line(int32_t, int64_t) { return {}; }
    [[gnu::always_inline]] void walk(const SampleRun& run, uint32_t mv, Line) {
        uint32_t* const frame = t.q;
        // A small colour is copied, which keeps it in a register across the
        // stores to the frame; a lit one keeps its tables where they are.
        std::conditional_t<(sizeof(Colour) <= 8), const Colour, const Colour&> paint = colour;
        if (Path == SweepPath::Avx512 && run.count >= kVectorRunMin)
            return walkVector(run, mv, frame, paint);
        walkSamples(run, mv, [&](uint32_t, uint32_t, size_t at, uint32_t texel) {
            frame[at] = paint(texel);
        });
    }
};

// The lines the batch planner planned for polygon i, walked in order as
// sweepQuad walks them; those it left (they cross the target's edges) are
// planned here one by one.
template <class Colour>
void walkPlanned(const DrawTarget& t, const BatchPlan& p, int i, const texture& a, Colour colour) {
    PlainShader<Colour, SweepPath::Avx512> shader{t, colour};
    const auto low = [](int64_t v) { return static_cast<uint32_t>(v); };
    for (int32_t l = p.first[i], end = p.first[i] + p.vs[i]; l < end; ++l) {
        if (p.missesAt(l)) continue;
        SweepLine line;
        if (p.insideAt(l)) {
            const auto hs = static_cast<int32_t>(p.hs[l]);
            line.run = {low(p.lx[l]),
                        low(p.ly[l]),
                        0,
                        low(p.xs[l]),
                        low(p.ys[l]),
                        low(kShortLineTexelSteps[hs]),
                        hs,
                        a.sampleRow(static_cast<size_t>(p.vi[l]))};
        } else {
            planLine(p.sweepPlan(i, a), p.line[l], line);
            if (line.first >= line.hs) continue;
        }
        shader.walk(line.run, t.mv, {});
    }
}

// Polygon i of a planned batch in the colour sweepWith would give it: one
// worked out once for a one-colour texture; a lit colour the vector walk
// does not take goes to the whole scalar sweep.
void walkPlannedPolygon(const DrawTarget& t, const QuadBatch& b, const BatchPlan& p, int i,
                        double eQuality) {
    const texture& a = *b.a[i];
    if (a.solid()) {
        const uint32_t texel = a.at(0, 0);
        const uint32_t c = b.lit[i] ? LitColour(b.lum[i])(texel) : texel;
        return walkPlanned(t, p, i, a, SolidColour{c});
    }
    if (!b.lit[i]) return walkPlanned(t, p, i, a, PlainColour{});
    const LitColour lit(b.lum[i]);
    if (lit.quick()) return walkPlanned(t, p, i, a, lit);
    sweepFillLit(t, b.quad(i), a, eQuality, b.lum[i]);
}

}  // namespace

void sweepFillBatch(const DrawTarget& t, const QuadBatch& b, double eQuality) {
    BatchPlan p;
    planBatchAvx512(t, b, eQuality, p);
    for (int i = 0; i < b.n; ++i) {
        if (t.stopping()) return;
        switch (p.way[i]) {
            case BatchPlan::Way::kNone:
                break;
            case BatchPlan::Way::kAlone:
                if (b.lit[i])
                    sweepFillLit(t, b.quad(i), *b.a[i], eQuality, b.lum[i]);
                else
                    sweepFill(t, b.quad(i), *b.a[i], eQuality);
                break;
            case BatchPlan::Way::kPlanned:
                walkPlannedPolygon(t, b, p, i, eQuality);
                break;
        }
    }
}

void sweepFill(const DrawTarget& t, const Quad& c, const texture& a, double eQuality) {
    sweepWith<PlainShader>(t, c, a, eQuality, [] { return PlainColour{}; });
}

void sweepFillLit(const DrawTarget& t, const Quad& c, const texture& a, double eQuality,
                  double lum) {
    sweepWith<PlainShader>(t, c, a, eQuality, [lum] { return LitColour(lum); });
}

}  // namespace kv
