#include "raster/fills.h"
#include "raster/lit_colour.h"
#include "raster/sweep.h"

namespace kv {

namespace {

// Writes each sample's texel, coloured; a later sample on the same pixel wins.
template <class Colour>
struct PlainShader {
    struct Line {};
    uint32_t* q;
    Colour colour;
    void startPolygon(int32_t) {}
    Line line(int32_t, int64_t) { return {}; }
    void walk(const SampleRun& run, uint32_t mv, Line) {
        uint32_t* const frame = q;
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
