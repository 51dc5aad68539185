#include "models/model_placement.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kv::model {

namespace {

// The start-up view: the projection scale is 0.75 of the frame's height, so
// at depth D the frame shows D / 0.75 units from top to bottom. A scene
// starts 20 units farther away than its file says.
constexpr double kShownDepth = kPivotDepth + 20;
constexpr double kViewHeight = kShownDepth / 0.75;

struct Turned {
    double x, y, z;
};

// The viewer's axes: x right, y down, z away from the eye. A +y-up model
// (z towards the viewer) turns half round about x; a +z-up one (y away
// from the viewer) a quarter. Both are rotations: nothing is mirrored.
Turned turn(const Point3& p, UpAxis up) {
    if (up == UpAxis::Z) return {p.x, -double{p.z}, p.y};
    return {p.x, -double{p.y}, -double{p.z}};
}

bool finite(const Turned& t) {
    return std::isfinite(t.x) && std::isfinite(t.y) && std::isfinite(t.z);
}

}  // namespace

double placedRadius() { return kViewHeight * (2.0 / 3.0) / 2; }

std::vector<Point3> placeModel(const std::vector<Point3>& points, UpAxis up) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    Turned lo{inf, inf, inf}, hi{-inf, -inf, -inf};
    for (const Point3& p : points) {
        const Turned t = turn(p, up);
        if (!finite(t)) continue;
        lo = {std::min(lo.x, t.x), std::min(lo.y, t.y), std::min(lo.z, t.z)};
        hi = {std::max(hi.x, t.x), std::max(hi.y, t.y), std::max(hi.z, t.z)};
    }
    const Turned mid{(lo.x + hi.x) / 2, (lo.y + hi.y) / 2, (lo.z + hi.z) / 2};
    double radius = 0;
    for (const Point3& p : points) {
        const Turned t = turn(p, up);
        if (finite(t)) radius = std::max(radius, std::hypot(t.x - mid.x, t.y - mid.y, t.z - mid.z));
    }
    const double scale = radius > 0 && std::isfinite(radius) ? placedRadius() / radius : 1;
    std::vector<Point3> out;
    out.reserve(points.size());
    for (const Point3& p : points) {
        const Turned t = turn(p, up);
        out.push_back({static_cast<float>((t.x - mid.x) * scale),
                       static_cast<float>((t.y - mid.y) * scale),
                       static_cast<float>((t.z - mid.z) * scale + kPivotDepth)});
    }
    return out;
}

}  // namespace kv::model
