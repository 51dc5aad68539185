#include "models/quad_pairing.h"

#include <cmath>
#include <cstdint>
#include <unordered_map>

namespace kv::model {

namespace {

// Two triangles pair when their normals differ by at most about 10 degrees.
constexpr double kFlatEnough = 0.985;

struct Vec {
    double x, y, z;
};

Vec operator-(const Point3& a, const Point3& b) {
    return {double{a.x} - b.x, double{a.y} - b.y, double{a.z} - b.z};
}
Vec cross(const Vec& a, const Vec& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double dot(const Vec& a, const Vec& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// The unit normal of a triangle, or zero for one without area (or with
// corners that are not finite).
Vec unitNormal(const Point3& a, const Point3& b, const Point3& c) {
    const Vec n = cross(b - a, c - a);
    const double len = std::sqrt(dot(n, n));
    if (!(len > 0) || !std::isfinite(len)) return {0, 0, 0};
    return {n.x / len, n.y / len, n.z / len};
}

uint64_t edgeKey(uint32_t from, uint32_t to) { return (uint64_t{from} << 32) | to; }

class Pairing {
public:
    Pairing(const std::vector<Point3>& points, const GroupedTriangles& t)
        : points_(points), t_(t), partner_(t.size(), kNone), normals_(t.size()) {
        edges_.reserve(t.size() * 3);
        for (uint32_t i = 0; i < t.size(); ++i) {
            normals_[i] = unitNormal(point(i, 0), point(i, 1), point(i, 2));
            for (int e = 0; e < 3; ++e)
                edges_.try_emplace(edgeKey(corner(i, e), corner(i, e + 1)), i);
        }
    }

    std::vector<QuadCorners> quads() {
        std::vector<QuadCorners> out;
        out.reserve(t_.size());
        for (uint32_t i = 0; i < t_.size(); ++i) {
            if (partner_[i] != kNone) continue;
            const int e = bestEdge(i);
            if (e < 0) {
                out.push_back(loneTriangle(corner(i, 0), corner(i, 1), corner(i, 2), t_.groups[i]));
                continue;
            }
            const uint32_t j = neighbour(i, e);
            partner_[i] = j;
            partner_[j] = i;
            out.push_back(joined(i, e, j));
        }
        return out;
    }

private:
    static constexpr uint32_t kNone = UINT32_MAX;

    uint32_t corner(uint32_t i, int k) const { return t_.corners[size_t{i} * 3 + size_t(k % 3)]; }
    const Point3& point(uint32_t i, int k) const { return points_[corner(i, k)]; }

    // The triangle across edge e (corner e to corner e + 1), or kNone.
    uint32_t neighbour(uint32_t i, int e) const {
        const auto it = edges_.find(edgeKey(corner(i, e + 1), corner(i, e)));
        return it == edges_.end() ? kNone : it->second;
    }

    // The third corner of triangle j, the one not on the edge shared with i.
    uint32_t across(uint32_t j, uint32_t p, uint32_t q) const {
        for (int k = 0; k < 3; ++k)
            if (corner(j, k) != p && corner(j, k) != q) return corner(j, k);
        return corner(j, 0);
    }

    // Triangle i = (P, Q, R) with the shared edge P -> Q, j beyond it with
    // the corner S: the polygon R, P, Q, S (outline R, P, S, Q).
    QuadCorners joined(uint32_t i, int e, uint32_t j) const {
        const uint32_t p = corner(i, e), q = corner(i, e + 1), r = corner(i, e + 2);
        return QuadCorners{{r, p, q, across(j, p, q)}, t_.groups[i]};
    }

    // The edge of i whose neighbour pairs best with it, or -1.
    int bestEdge(uint32_t i) const {
        int best = -1;
        double bestDot = kFlatEnough;
        for (int e = 0; e < 3; ++e) {
            const uint32_t j = neighbour(i, e);
            if (j == kNone || j == i || partner_[j] != kNone || t_.groups[j] != t_.groups[i])
                continue;
            const double d = dot(normals_[i], normals_[j]);
            if (d >= bestDot && convex(joined(i, e, j), normals_[i])) {
                best = e;
                bestDot = d;
            }
        }
        return best;
    }

    // Whether the outline 1-2-4-3 turns the same way at every corner (or
    // runs straight on: a corner on the far side's line is still drawn
    // whole).
    bool convex(const QuadCorners& q, const Vec& n) const {
        const uint32_t ring[4] = {q.corner[0], q.corner[1], q.corner[3], q.corner[2]};
        for (int k = 0; k < 4; ++k) {
            const Vec in = points_[ring[(k + 1) % 4]] - points_[ring[k]];
            const Vec out = points_[ring[(k + 2) % 4]] - points_[ring[(k + 1) % 4]];
            const double sine = dot(cross(in, out), n) / std::sqrt(dot(in, in) * dot(out, out));
            if (!(sine > -1e-6)) return false;
        }
        return true;
    }

    const std::vector<Point3>& points_;
    const GroupedTriangles& t_;
    std::vector<uint32_t> partner_;
    std::vector<Vec> normals_;
    std::unordered_map<uint64_t, uint32_t> edges_;
};

}  // namespace

QuadCorners loneTriangle(uint32_t a, uint32_t b, uint32_t c, uint8_t group) {
    return QuadCorners{{a, b, c, c}, group};
}

std::vector<QuadCorners> pairTriangles(const std::vector<Point3>& points,
                                       const GroupedTriangles& t) {
    return Pairing(points, t).quads();
}

}  // namespace kv::model
