#include <type_traits>

#include "raster/batch_walk.h"
#include "raster/colour_paths.h"
#include "raster/fills.h"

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

}  // namespace

void sweepFillBatch(const DrawTarget& t, const QuadBatch& b, double eQuality, AfterEach after) {
    sweepBatch(
        t, b, eQuality,
        [&t](int, auto make) {
            return PlainShader<decltype(make()), SweepPath::Avx512>{t, make()};
        },
        [&](int i) {
            if (b.lit[i])
                sweepFillLit(t, b.quad(i), *b.a[i], eQuality, b.lum[i]);
            else
                sweepFill(t, b.quad(i), *b.a[i], eQuality);
        },
        after);
}

void sweepFill(const DrawTarget& t, const Quad& c, const texture& a, double eQuality) {
    sweepWith<PlainShader>(t, c, a, eQuality, [] { return PlainColour{}; });
}

void sweepFillLit(const DrawTarget& t, const Quad& c, const texture& a, double eQuality,
                  double lum) {
    sweepWith<PlainShader>(t, c, a, eQuality, [lum] { return LitColour(lum); });
}

}  // namespace kv
