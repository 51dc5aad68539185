/*
 * Turns a triangle mesh into a scene of at most a given number of polygons. meshToScene first
 * drops triangles that cannot be drawn, then groups the colours, pairs the triangles into
 * polygons, simplifying when there are too many, and last places the points. The steps share the
 * point numbering set by drawable, so the same cleaned mesh has to feed them all.
 */
#include "models/mesh_to_scene.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>

#include "models/colour_groups.h"
#include "models/mesh_simplify.h"
#include "models/quad_pairing.h"

namespace kv::model {

namespace {

bool finite(const Point3& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

// The triangles whose corners are known points with finite coordinates,
// with their colours, and only the points they use.
TriangleMesh drawable(const TriangleMesh& m) {
    constexpr uint32_t kUnused = UINT32_MAX;
    std::vector<uint32_t> renumbered(m.points.size(), kUnused);
    TriangleMesh out;
    for (size_t i = 0; i < m.triangles(); ++i) {
        const uint32_t* c = &m.corners[i * 3];
        const bool ok = std::all_of(
            c, c + 3, [&](uint32_t k) { return k < m.points.size() && finite(m.points[k]); });
        if (!ok) continue;
        for (int k = 0; k < 3; ++k) {
            // Points are numbered in order of first use: corners 5, 9, 2 become 0, 1, 2, and a
            // later 9 is 1 again.
            uint32_t& n = renumbered[c[k]];
            if (n == kUnused) {
                n = static_cast<uint32_t>(out.points.size());
                out.points.push_back(m.points[c[k]]);
            }
            out.corners.push_back(n);
        }
        // Added only for kept triangles, so colours stay in step with corners; a triangle without
        // a colour gets light grey.
        out.colours.push_back(i < m.colours.size() ? m.colours[i] : 0xC0C0C0u);
    }
    return out;
}

// Polygons for the triangles, at most `most` of them: paired as they are
// when that is few enough, else simplified to a target that shrinks until
// the pairs fit (a target of `most` triangles always does).
std::vector<QuadCorners> fitPolygons(const std::vector<Point3>& points, const GroupedTriangles& t,
                                     size_t most, bool& simplified) {
    simplified = false;
    // A polygon covers at most two triangles, so above 2 * most no pairing can fit and none is
    // tried.
    if (t.size() <= 2 * most) {
        std::vector<QuadCorners> quads = pairTriangles(points, t);
        if (quads.size() <= most) return quads;
    }
    simplified = true;
    // Simplified once up front, so the rounds below work on a smaller mesh.
    const GroupedTriangles coarse = simplifyTriangles(points, t, 2 * most);
    size_t target = 2 * most;
    for (int round = 0; round < 6; ++round) {
        std::vector<QuadCorners> quads =
            pairTriangles(points, simplifyTriangles(points, coarse, target));
        if (quads.size() <= most) return quads;
        // Scales the target by how far the pairing overshot, with 1% to spare: most 1000, target
        // 2000 and 1300 quads give 1523.
        target = std::max(
            most, static_cast<size_t>(double(target) * double(most) / double(quads.size()) * 0.99));
    }
    return pairTriangles(points, simplifyTriangles(points, coarse, most));
}

}  // namespace

std::string withCommas(size_t n) {
    std::string digits = std::to_string(n);
    // Works from the right so the positions still to come stay valid: 1234567 becomes 1234,567,
    // then 1,234,567.
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(size_t(at), ",");
    return digits;
}

Converted meshToScene(const TriangleMesh& mesh, const ConvertOptions& o) {
    const TriangleMesh m = drawable(mesh);
    if (m.triangles() == 0) throw std::runtime_error("the model has no triangles to draw");
    const size_t most = std::clamp<size_t>(o.maxPolygons, 1, kMaxPolygons);
    ColourGroups colours = groupColours(m.colours);
    const GroupedTriangles t{m.corners, std::move(colours.groupOf)};
    Converted c;
    bool simplified = false;
    c.scene.quads = fitPolygons(m.points, t, most, simplified);
    c.scene.palette = std::move(colours.palette);
    c.scene.points = placeModel(m.points, o.up);
    if (simplified)
        c.note = "simplified " + withCommas(m.triangles()) + " triangles to " +
                 withCommas(c.scene.quads.size()) + " polygons";
    return c;
}

}  // namespace kv::model
