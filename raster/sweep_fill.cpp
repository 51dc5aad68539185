#include "raster/lit_colour.h"
#include "raster/sweep.h"
#include "render/renderer.h"

namespace kv {

namespace {

// Writes each sample's texel as it is; a later sample on the same pixel wins.
struct PlainShader {
    uint32_t* q;
    void startPolygon(int32_t) {}
    void startLine(int32_t, int64_t) {}
    void plot(uint32_t, uint32_t, uint32_t at, uint32_t texel) { q[at] = texel; }
    void endLine() {}
};

// Scales each channel by lum, rounded.
struct LitShader {
    uint32_t* q;
    LitColour shade;
    void startPolygon(int32_t) {}
    void startLine(int32_t, int64_t) {}
    void plot(uint32_t, uint32_t, uint32_t at, uint32_t texel) { q[at] = shade(texel); }
    void endLine() {}
};

}  // namespace

void Renderer::Dmt(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3,
                   int32_t x4, int32_t y4, const texture& a) {
    PlainShader sh{S.q.data()};
    sweepQuad(S, {x1, y1, x2, y2, x3, y3, x4, y4}, a, S.eQuality, sh);
}

void Renderer::Dmtl(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3,
                    int32_t x4, int32_t y4, const texture& a, double lum) {
    LitShader sh{S.q.data(), LitColour(lum)};
    sweepQuad(S, {x1, y1, x2, y2, x3, y3, x4, y4}, a, S.eQuality, sh);
}

}  // namespace kv
