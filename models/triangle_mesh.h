#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace kv::model {

// A model's surface as the converter works on it: points, triangles (three
// point numbers each, in the model's winding order) and one colour per
// triangle (0x00RRGGBB).
struct Point3 {
    float x = 0, y = 0, z = 0;
};

struct TriangleMesh {
    std::vector<Point3> points;
    std::vector<uint32_t> corners;  // 3 per triangle
    std::vector<uint32_t> colours;  // 1 per triangle
    size_t triangles() const { return corners.size() / 3; }
};

// Triangles sorted into colour groups: the same three corners per triangle
// and the group number (0-based) of each.
struct GroupedTriangles {
    std::vector<uint32_t> corners;
    std::vector<uint8_t> groups;
    size_t size() const { return groups.size(); }
};

// One four-cornered polygon of the scene in its corner order (1 and 4
// opposite, outline 1-2-4-3), as point numbers, with its group.
struct QuadCorners {
    std::array<uint32_t, 4> corner{};
    uint8_t group = 0;
};

}  // namespace kv::model
