#pragma once
#include <cstdint>

#include "base/texture.h"
#include "base/types.h"
#include "raster/draw_target.h"

namespace kv {

struct Quad;

// The scan converters, drawing into a target (the whole frame or a band of
// its rows). Corners are the projected corners of one polygon in the
// polygon's order; eQuality is the sweep's sample density.

// The quadrilateral sweep, plain and with each texel's channels scaled by lum.
void sweepFill(const DrawTarget& t, const Quad& c, const texture& a, double eQuality);
void sweepFillLit(const DrawTarget& t, const Quad& c, const texture& a, double eQuality,
                  double lum);

// The sweep with a depth test; corner depths are the z of depth's corners.
void depthSweepFill(const DrawTarget& t, const Quad& c, const texture& a, double eQuality,
                    const poly& depth);
void depthSweepFillLit(const DrawTarget& t, const Quad& c, const texture& a, double eQuality,
                       const poly& depth, double lum);

// The two-triangle fill, its triangles and their edges.
void twoTriangleFill(const DrawTarget& t, EdgeTables& e, const Quad& c, const texture& b);
void triangleFill(const DrawTarget& t, EdgeTables& e, int32_t x1, int32_t y1, int32_t x2,
                  int32_t y2, int32_t x3, int32_t y3, const texture& b);
void recordEdge(const DrawTarget& t, EdgeTables& e, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                uint8_t tt);

// Outlines in colour col: the fixed-point line and the anti-aliased line.
void fastLine(const DrawTarget& t, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t col);
void smoothLine(const DrawTarget& t, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t col);

}  // namespace kv
