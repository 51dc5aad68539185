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
    void walk(const SampleRun& run, uint32_t mv, Line) {
        uint32_t* const frame = t.q;
        if (Path == SweepPath::Avx512 && run.count >= kVectorRunMin)
            return walkVector(run, mv, frame, colour);
        walkSamples(run, mv, [&](uint32_t, uint32_t, size_t at, uint32_t texel) {
            frame[at] = colour(texel);
        });
    }
};

}  // namespace

void sweepFill(const DrawTarget& t, const Quad& c, const texture& a, double eQuality) {
    sweepWith<PlainShader>(t, c, a, eQuality, [] { return PlainColour{}; });
}

void sweepFillLit(const DrawTarget& t, const Quad& c, const texture& a, double eQuality,
                  double lum) {
    sweepWith<PlainShader>(t, c, a, eQuality, [lum] { return LitColour(lum); });
}

}  // namespace kv
