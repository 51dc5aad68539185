#pragma once
#include <vector>

#include "models/triangle_mesh.h"

namespace kv::model {

// The scene's polygons for the triangles. Two triangles of one group that
// share an edge (met in opposite directions, as neighbours of one surface
// are), lie nearly in one plane and make a convex four-cornered shape become
// one polygon; the shared edge is the diagonal 2-3, the one the two-triangle
// fill splits along, and corners 1, 2, 3 are the first triangle's, so the
// lighting sees its normal. Every other triangle (A, B, C) becomes the
// polygon A, B, C, C, which both fills and the lighting draw as the
// triangle.
std::vector<QuadCorners> pairTriangles(const std::vector<Point3>& points,
                                       const GroupedTriangles& t);

// The corner order of a lone triangle.
QuadCorners loneTriangle(uint32_t a, uint32_t b, uint32_t c, uint8_t group);

}  // namespace kv::model
