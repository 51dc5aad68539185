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
// wins. Runs long enough go to the vector walk where the path allows it.
template <class Colour>
struct PlainShader {
    struct Line {};
    uint32_t* q;
    Colour colour;
    bool vector = sweepPath() == SweepPath::Avx512 && vectorTakes(colour);
    void startPolygon(int32_t) {}
    Line line(int32_t, int64_t) { return {}; }
    void walk(const SampleRun& run, uint32_t mv, Line) {
        uint32_t* const frame = q;
        if (vector && run.count >= kVectorRunMin) return walkVector(run, mv, frame, colour);
        walkSamples(run, mv, [&](uint32_t, uint32_t, uint32_t at, uint32_t texel) {
            frame[at] = colour(texel);
        });
    }
};

}  // namespace

void sweepFill(const DrawTarget& t, const Quad& c, const texture& a, double eQuality) {
    PlainShader<PlainColour> sh{t.q, PlainColour{}};
    sweepQuad(t, c, a, eQuality, sh);
}

void sweepFillLit(const DrawTarget& t, const Quad& c, const texture& a, double eQuality,
                  double lum) {
    PlainShader<LitColour> sh{t.q, LitColour(lum)};
    sweepQuad(t, c, a, eQuality, sh);
}

}  // namespace kv
