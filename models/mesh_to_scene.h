#pragma once
#include <cstddef>
#include <string>

#include "models/model_placement.h"
#include "models/model_scene_text.h"
#include "models/triangle_mesh.h"

namespace kv::model {

// The scene holds at most this many polygons.
inline constexpr size_t kMaxPolygons = 10000;

struct ConvertOptions {
    size_t maxPolygons = kMaxPolygons;  // 1 .. kMaxPolygons
    UpAxis up = UpAxis::Y;
};

// A mesh made into a scene, with a note of what was done to it.
struct Converted {
    ModelScene scene;
    std::string note;  // empty when nothing needed saying
};

// The conversion of a mesh, after it has been read: triangles with corners
// that are not finite are left out; the colours become at most 10 groups;
// the triangles are paired into polygons, and when there are more than
// maxPolygons of them the mesh is simplified first; the model is placed in
// the start-up view. Throws std::runtime_error when nothing is left to draw.
Converted meshToScene(const TriangleMesh& mesh, const ConvertOptions& o);

// A count with thousands separated by commas ("1,204,332").
std::string withCommas(size_t n);

}  // namespace kv::model
