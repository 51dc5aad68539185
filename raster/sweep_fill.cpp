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
// wins. With Vector, runs long enough go to the vector walk; the scalar
// path keeps a shader of its own, so its code stays as lean as it was.
template <class Colour, bool Vector>
struct PlainShader {
    struct Line {};
    uint32_t* q;
    Colour colour;
    void startPolygon(int32_t) {}
    Line line(int32_t, int64_t) { return {}; }
    void walk(const SampleRun& run, uint32_t mv, Line) {
        if (Vector && run.count >= kVectorRunMin) return walkVector(run, mv, q, colour);
        walkScalar(run, mv);
    }
    // Out of line: the sample loop gets the registers to itself.
    [[gnu::noinline]] void walkScalar(const SampleRun& run, uint32_t mv) {
        uint32_t* const frame = q;
        walkSamples(run, mv, [&](uint32_t, uint32_t, uint32_t at, uint32_t texel) {
            frame[at] = colour(texel);
        });
    }
};

// Sweeps with the colour make() gives, built in place (a lit colour keeps
// tables that are not worth copying).
template <class Make>
void sweepWith(const DrawTarget& t, const Quad& c, const texture& a, double eQuality, Make make) {
    using Colour = decltype(make());
    if (sweepPath() == SweepPath::Avx512) {
        PlainShader<Colour, true> sh{t.q, make()};
        if (vectorTakes(sh.colour)) return sweepQuad(t, c, a, eQuality, sh);
    }
    PlainShader<Colour, false> sh{t.q, make()};
    sweepQuad(t, c, a, eQuality, sh);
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
