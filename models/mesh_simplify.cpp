#include "models/mesh_simplify.h"

#include <meshoptimizer.h>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace kv::model {

namespace {

// The shape may move by up to this share of the model's size.
constexpr float kMostError = 0.05f;

// Indices of the triangles of one group.
std::vector<uint32_t> groupCorners(const GroupedTriangles& t, uint8_t group) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < t.size(); ++i)
        if (t.groups[i] == group) out.insert(out.end(), &t.corners[i * 3], &t.corners[i * 3 + 3]);
    return out;
}

double area(const std::vector<Point3>& p, const uint32_t* c) {
    const Point3 &a = p[c[0]], &b = p[c[1]], &d = p[c[2]];
    const double ux = double{b.x} - a.x, uy = double{b.y} - a.y, uz = double{b.z} - a.z;
    const double vx = double{d.x} - a.x, vy = double{d.y} - a.y, vz = double{d.z} - a.z;
    const double x = uy * vz - uz * vy, y = uz * vx - ux * vz, z = ux * vy - uy * vx;
    const double s = x * x + y * y + z * z;
    return std::isfinite(s) ? s : 0;
}

// Keeps the `keep` largest triangles of a corner list, in their order.
void keepLargest(const std::vector<Point3>& points, std::vector<uint32_t>& corners, size_t keep) {
    const size_t n = corners.size() / 3;
    if (n <= keep) return;
    std::vector<size_t> order(n);
    std::iota(order.begin(), order.end(), 0);
    std::vector<double> areas(n);
    for (size_t i = 0; i < n; ++i) areas[i] = area(points, &corners[i * 3]);
    std::nth_element(order.begin(), order.begin() + long(keep), order.end(),
                     [&](size_t a, size_t b) { return areas[a] > areas[b]; });
    order.resize(keep);
    std::sort(order.begin(), order.end());
    std::vector<uint32_t> kept;
    kept.reserve(keep * 3);
    for (size_t i : order) kept.insert(kept.end(), &corners[i * 3], &corners[i * 3 + 3]);
    corners.swap(kept);
}

// One group's triangles brought down to at most `target`.
std::vector<uint32_t> simplifyGroup(const std::vector<Point3>& points, std::vector<uint32_t> in,
                                    size_t target) {
    const size_t goal = target * 3;
    if (in.size() <= goal) return in;
    std::vector<uint32_t> out(in.size());
    const float* xyz = &points[0].x;
    size_t n = meshopt_simplify(out.data(), in.data(), in.size(), xyz, points.size(),
                                sizeof(Point3), goal, kMostError, 0, nullptr);
    if (n > goal)
        n = meshopt_simplifySloppy(out.data(), in.data(), in.size(), xyz, points.size(),
                                   sizeof(Point3), goal, 1.0f, nullptr);
    out.resize(n);
    // A surface collapsed to nothing keeps its largest triangles instead.
    if (out.empty()) out.swap(in);
    keepLargest(points, out, target);
    return out;
}

}  // namespace

GroupedTriangles simplifyTriangles(const std::vector<Point3>& points, const GroupedTriangles& t,
                                   size_t target) {
    if (t.size() <= target) return t;
    const int groups =
        t.groups.empty() ? 0 : *std::max_element(t.groups.begin(), t.groups.end()) + 1;
    GroupedTriangles out;
    size_t given = 0;
    for (int g = 0; g < groups; ++g) {
        std::vector<uint32_t> in = groupCorners(t, static_cast<uint8_t>(g));
        if (in.empty()) continue;
        // Each group's share of the target, rounded down (at least one
        // triangle while the target lasts).
        const size_t share = std::max<size_t>(1, in.size() / 3 * target / t.size());
        const size_t mine = std::min(share, target > given ? target - given : 0);
        given += mine;
        const std::vector<uint32_t> kept = simplifyGroup(points, std::move(in), mine);
        out.corners.insert(out.corners.end(), kept.begin(), kept.end());
        out.groups.insert(out.groups.end(), kept.size() / 3, static_cast<uint8_t>(g));
    }
    return out;
}

}  // namespace kv::model
