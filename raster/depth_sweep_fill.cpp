#include <cmath>

#include "raster/batch_walk.h"
#include "raster/colour_paths.h"
#include "raster/fills.h"
#include "raster/float_steps.h"

namespace kv {

namespace {

// Whether every sample of the run lies left of column mx and above row my:
// positions move in one direction along a run, so its ends tell.
bool keepsOffTheLastColumnAndRow(const SampleRun& r, uint32_t mx, uint32_t my) {
    const auto last = [&r](uint32_t p, uint32_t step) {
        return static_cast<uint32_t>(p + static_cast<uint32_t>(r.count - 1) * step) >> 16;
    };
    return std::max(r.x >> 16, last(r.x, r.xs)) < mx && std::max(r.y >> 16, last(r.y, r.ys)) < my;
}

// The sweep with a depth test: the depth runs linearly in screen space along
// both sides and along each sample line, in single precision, from the
// corner depths of the polygon being drawn. A sample is drawn, and its
// depth stored, only where the depth buffer holds a strictly larger value,
// so on equal depth the first sample stays. The depth read answers -1 on
// the last column and row, which so take only depths below -1.
//
// The sweep skips off-target samples without calling plot(); the depth of
// the first plotted sample is the one the skipped single-precision
// additions would have reached, and the side depths advance on every line,
// skipped ones included. On the vector path, runs long enough with finite
// depths go to the vector walk.
template <class Colour, SweepPath Path>
struct DepthShader {
    // The depth of a line's first sample on the target, and its step.
    struct Line {
        float z = 0, step = 0;
    };
    const DrawTarget& t;
    const poly& oo;
    Colour colour;
    float left = 0, right = 0, leftStep = 0, rightStep = 0;

    void startPolygon(int32_t vs) {
        left = toSingle(oo[1].z);
        right = toSingle(oo[2].z);
        leftStep = toSingle((oo[3].z - oo[1].z) / vs);
        rightStep = toSingle((oo[4].z - oo[2].z) / vs);
    }
    Line line(int32_t hs, int64_t first) {
        Line l;
        if (first < hs) {
            l.step = toSingle((double(right) - double(left)) / hs);
            l.z = first > 0 ? repeatAdd(left, l.step, first) : left;
        }
        left = left + leftStep;
        right = right + rightStep;
        return l;
    }
    // The depth read of DrawTarget::depthAt, on the pixel at offset at; a
    // run that keeps off the last column and row reads the buffer as it
    // is. The frame, the depth buffer and the depth are held in locals,
    // which the stores cannot be taken to change.
    void walk(const SampleRun& run, uint32_t mv, Line l) {
        const auto mx = static_cast<uint32_t>(t.mx), my = static_cast<uint32_t>(t.my);
        const bool offEdges = keepsOffTheLastColumnAndRow(run, mx, my);
        if (Path == SweepPath::Avx512 && run.count >= kVectorRunMin && std::isfinite(l.z) &&
            std::isfinite(l.step))
            return walkVector(run, DepthWalk{t.q, t.zb, mv, mx, my, l.z, l.step, !offEdges},
                              colour);
        if (offEdges)
            walkWith(run, mv, l, [](uint32_t, uint32_t, float held) { return held; });
        else
            walkWith(run, mv, l, [mx, my](uint32_t px, uint32_t py, float held) {
                return px < mx && py < my ? held : -1.0f;
            });
    }
    template <class Held>
    void walkWith(const SampleRun& run, uint32_t mv, Line l, Held heldAt) {
        uint32_t* const frame = t.q;
        float* const depths = t.zb;
        const float step = l.step;
        float depth = l.z;
        walkSamples(run, mv, [&](uint32_t px, uint32_t py, size_t at, uint32_t texel) {
            if (heldAt(px, py, depths[at]) > depth) {
                frame[at] = colour(texel);
                depths[at] = depth;
            }
            depth = depth + step;
        });
    }
};

}  // namespace

void depthSweepFillBatch(const DrawTarget& t, const QuadBatch& b, double eQuality,
                         AfterEach after) {
    sweepBatch(
        t, b, eQuality,
        [&](int i, auto make) {
            return DepthShader<decltype(make()), SweepPath::Avx512>{t, *b.depth[i], make()};
        },
        [&](int i) {
            if (b.lit[i])
                depthSweepFillLit(t, b.quad(i), *b.a[i], eQuality, *b.depth[i], b.lum[i]);
            else
                depthSweepFill(t, b.quad(i), *b.a[i], eQuality, *b.depth[i]);
        },
        after);
}

void depthSweepFill(const DrawTarget& t, const Quad& c, const texture& a, double eQuality,
                    const poly& depth) {
    sweepWith<DepthShader>(
        t, c, a, eQuality, [] { return PlainColour{}; }, depth);
}

void depthSweepFillLit(const DrawTarget& t, const Quad& c, const texture& a, double eQuality,
                       const poly& depth, double lum) {
    sweepWith<DepthShader>(
        t, c, a, eQuality, [lum] { return LitColour(lum); }, depth);
}

}  // namespace kv
