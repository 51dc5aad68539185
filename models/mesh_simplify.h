#pragma once
#include <cstddef>
#include <vector>

#include "models/triangle_mesh.h"

namespace kv::model {

// At most `target` triangles of the same surface: each colour group is
// simplified on its own (so colours stay where they were) to its share of
// the target, by collapsing edges where that changes the shape least;
// where that cannot go far enough (edges it may not collapse), vertices
// are clustered on a grid, and as a last resort the smallest triangles are
// left out (a group that collapsed to nothing keeps its largest ones).
GroupedTriangles simplifyTriangles(const std::vector<Point3>& points, const GroupedTriangles& t,
                                   size_t target);

}  // namespace kv::model
