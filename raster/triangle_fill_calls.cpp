#include "raster/fills.h"
#include "raster/sweep.h"
#include "render/renderer.h"

namespace kv {

// The two-triangle fill on the whole frame, with the state's edge tables,
// row bounds and corner selector as its scratch.

namespace {

template <class Draw>
void withStateTables(State& S, Draw draw) {
    EdgeTables e{S.L.data(), S.R.data(), S.tmin, S.tmax, S._0};
    draw(e);
    S.tmin = e.tmin;
    S.tmax = e.tmax;
    S._0 = e.o;
}

}  // namespace

void Renderer::Dft2(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3,
                    int32_t x4, int32_t y4, const texture& b) {
    withStateTables(S, [&](EdgeTables& e) {
        twoTriangleFill(frameTarget(), e, {x1, y1, x2, y2, x3, y3, x4, y4}, b);
    });
}

void Renderer::Df3k(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3,
                    const texture& b) {
    withStateTables(S, [&](EdgeTables& e) { triangleFill(frameTarget(), e, x1, y1, x2, y2, x3, y3, b); });
}

void Renderer::DrawEdge(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint8_t tt) {
    withStateTables(S, [&](EdgeTables& e) { recordEdge(frameTarget(), e, x1, y1, x2, y2, tt); });
}

}  // namespace kv
