#include "raster/fills.h"
#include "raster/lit_colour.h"
#include "raster/sweep.h"
#include "raster/sweep_path.h"
#include "raster/vector_walk.h"

namespace kv {

namespace {

// The vector walk for each colour, and whether it takes this one.
bool vectorTakes(const PlainColour&) { return true; }
bool vectorTakes(const LitColour& c) { return c.quick(); }
void walkVector(const SampleRun& r, uint32_t mv, uint32_t* q, const PlainColour&) {
    walkPlainAvx512(r, mv, q);
}
void walkVector(const SampleRun& r, uint32_t mv, uint32_t* q, const LitColour& c) {
    walkLitAvx512(r, mv, q, c.lum());
}

// Writes each sample's texel, coloured; a later sample on the same pixel
// wins. On the vector path, runs long enough go to the vector walk.
template <class Colour, SweepPath Path>
struct PlainShader {
    struct Line {};
    uint32_t* q;
    Colour colour;
    void startPolygon(int32_t) {}
    Line line(int32_t, int64_t) { return {}; }
    void walk(const SampleRun& run, uint32_t mv, Line) {
        uint32_t* const frame = q;
        if (Path == SweepPath::Avx512 && run.count >= kVectorRunMin)
            return walkVector(run, mv, frame, colour);
        walkSamples(run, mv, [&](uint32_t, uint32_t, size_t at, uint32_t texel) {
            frame[at] = colour(texel);
        });
    }
};

// Sweeps with the colour make() gives, built in place (a lit colour keeps
// tables that are not worth copying). A colour the vector walk does not
// take is swept on the scalar path.
template <class Make>
void sweepWith(const DrawTarget& t, const Quad& c, const texture& a, double eQuality, Make make) {
    using Colour = decltype(make());
    if (sweepPath() == SweepPath::Avx512) {
        PlainShader<Colour, SweepPath::Avx512> sh{t.q, make()};
        if (vectorTakes(sh.colour)) return sweepQuad<SweepPath::Avx512>(t, c, a, eQuality, sh);
    }
    PlainShader<Colour, SweepPath::Scalar> sh{t.q, make()};
    sweepQuad<SweepPath::Scalar>(t, c, a, eQuality, sh);
}

}  // namespace

void sweepFill(const DrawTarget& t, const Quad& c, const texture& a, double eQuality) {
    sweepWith(t, c, a, eQuality, [] { return PlainColour{}; });
}

void sweepFillLit(const DrawTarget& t, const Quad& c, const texture& a, double eQuality,
                  double lum) {
    sweepWith(t, c, a, eQuality, [lum] { return LitColour(lum); });
}

}  // namespace kv
