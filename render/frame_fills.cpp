// The renderer's fills and lines on the whole frame: the frame steps and
// the tests call them by these names; each passes its corners to the
// rasterizer's fill of the same kind (raster/fills.h) with the frame as its
// target, the state's options and the renderer's scratch tables.
#include "raster/fills.h"
#include "raster/sweep.h"
#include "render/renderer.h"

namespace kv {

void Renderer::Dmt(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3,
                   int32_t x4, int32_t y4, const texture& a) {
    sweepFill(frameTarget(), {x1, y1, x2, y2, x3, y3, x4, y4}, a, S.eQuality);
}

void Renderer::Dmtl(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3,
                    int32_t x4, int32_t y4, const texture& a, double lum) {
    sweepFillLit(frameTarget(), {x1, y1, x2, y2, x3, y3, x4, y4}, a, S.eQuality, lum);
}

// The depth-tested fills take the corner depths from the polygon oo.
void Renderer::DmtZ(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3,
                    int32_t x4, int32_t y4, const texture& a) {
    depthSweepFill(frameTarget(), {x1, y1, x2, y2, x3, y3, x4, y4}, a, S.eQuality, scratch_.oo);
}

void Renderer::DmtlZ(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3,
                     int32_t x4, int32_t y4, const texture& a, double lum) {
    depthSweepFillLit(frameTarget(), {x1, y1, x2, y2, x3, y3, x4, y4}, a, S.eQuality, scratch_.oo,
                      lum);
}

void Renderer::Dft2(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3,
                    int32_t x4, int32_t y4, const texture& b) {
    withEdgeTables([&](EdgeTables& e) {
        twoTriangleFill(frameTarget(), e, {x1, y1, x2, y2, x3, y3, x4, y4}, b);
    });
}

void Renderer::Df3k(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3,
                    const texture& b) {
    withEdgeTables(
        [&](EdgeTables& e) { triangleFill(frameTarget(), e, x1, y1, x2, y2, x3, y3, b); });
}

void Renderer::DrawEdge(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint8_t tt) {
    withEdgeTables([&](EdgeTables& e) { recordEdge(frameTarget(), e, x1, y1, x2, y2, tt); });
}

// Outlines in gColor, fast or anti-aliased as lFastt says.
void Renderer::Linia(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    if (S.lFastt)
        Linefast(x1, y1, x2, y2);
    else
        LineAA(x1, y1, x2, y2);
}

void Renderer::Linefast(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    fastLine(frameTarget(), x1, y1, x2, y2, State::gColor);
}

void Renderer::LineAA(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    smoothLine(frameTarget(), x1, y1, x2, y2, State::gColor);
}

}  // namespace kv
