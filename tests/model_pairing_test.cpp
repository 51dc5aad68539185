#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/texture.h"
#include "fill_fixture.h"
#include "models/quad_pairing.h"

namespace kv {
namespace {

using model::GroupedTriangles;
using model::Point3;
using model::QuadCorners;

GroupedTriangles triangles(std::vector<uint32_t> corners, std::vector<uint8_t> groups = {}) {
    if (groups.empty()) groups.assign(corners.size() / 3, 0);
    return {std::move(corners), std::move(groups)};
}

// The unordered corner set of a polygon, to compare shapes.
std::vector<uint32_t> cornerSet(const QuadCorners& q) {
    std::vector<uint32_t> v(q.corner.begin(), q.corner.end());
    std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end()), v.end());
    return v;
}

// A unit square 0-1-2-3 (counter-clockwise) with a sliver point 4 just
// beyond edge 1-2, a fan centre 5 and a point 6 that makes a dart (a
// concave union) with the triangle 0-1-2.
const std::vector<Point3> kPoints = {{0, 0, 0},        {1, 0, 0},       {1, 1, 0},     {0, 1, 0},
                                     {1.02f, 0.5f, 0}, {0.5f, 0.5f, 0}, {-1, -0.5f, 0}};

TEST(ModelPairing, PairsNeighboursIntoConvexFlatPolygons) {
    const struct {
        const char* what;
        GroupedTriangles t;
        size_t polygons;
    } cases[] = {
        {"square split along 0-2", triangles({0, 1, 2, 0, 2, 3}), 1},
        {"square split along 1-3", triangles({0, 1, 3, 1, 2, 3}), 1},
        {"fan of four about the centre", triangles({5, 0, 1, 5, 1, 2, 5, 2, 3, 5, 3, 0}), 2},
        {"thin sliver beside an edge", triangles({0, 1, 2, 1, 4, 2}), 1},
        {"dart: a concave union", triangles({0, 1, 2, 0, 2, 6}), 2},
        {"neighbours of different colours", triangles({0, 1, 2, 0, 2, 3}, {0, 1}), 2},
        {"neighbours wound against each other", triangles({0, 1, 2, 0, 3, 2}), 2},
        {"a lone triangle", triangles({0, 1, 2}), 1},
    };
    for (const auto& c : cases) {
        const std::vector<QuadCorners> q = model::pairTriangles(kPoints, c.t);
        EXPECT_EQ(q.size(), c.polygons) << c.what;
        size_t corners = 0;
        for (const QuadCorners& p : q) corners += cornerSet(p).size();
        // A pair has four distinct corners, a lone triangle three.
        EXPECT_EQ(corners, c.t.size() + 2 * q.size()) << c.what;
    }
}

TEST(ModelPairing, SharedEdgeIsTheDiagonalTwoThree) {
    // Triangles (0, 1, 2) and (0, 2, 3) share 0-2: corners 2 and 3 of the
    // polygon are its ends, and corners 1, 2, 3 are the first triangle's in
    // its winding (the lighting's normal).
    const std::vector<QuadCorners> q = model::pairTriangles(kPoints, triangles({0, 1, 2, 0, 2, 3}));
    ASSERT_EQ(q.size(), 1u);
    const auto& c = q[0].corner;
    EXPECT_EQ((std::vector<uint32_t>{std::min(c[1], c[2]), std::max(c[1], c[2])}),
              (std::vector<uint32_t>{0, 2}));
    EXPECT_EQ(c[0], 1u);
    EXPECT_EQ(c[3], 3u);
}

TEST(ModelPairing, FoldedNeighboursStayTriangles) {
    // The second triangle turned 90 degrees about the shared edge.
    const std::vector<Point3> folded = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 1}};
    EXPECT_EQ(model::pairTriangles(folded, triangles({0, 1, 2, 0, 2, 3})).size(), 2u);
    // Nearly flat (a few degrees) still pairs.
    const std::vector<Point3> bent = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0.05f}};
    EXPECT_EQ(model::pairTriangles(bent, triangles({0, 1, 2, 0, 2, 3})).size(), 1u);
}

// A lone triangle's corner order must draw the whole triangle with both
// fills: every pixel well inside it written, none well outside.
struct LoneTriangleFill : test::FillFixture {
    // Signed distance in pixels of (x, y) inside the triangle (negative
    // outside).
    static double inside(const std::array<std::array<double, 2>, 3>& tri, double x, double y) {
        const auto& t = tri;
        const double turn =
            (t[1][0] - t[0][0]) * (t[2][1] - t[0][1]) - (t[1][1] - t[0][1]) * (t[2][0] - t[0][0]);
        const double side = turn > 0 ? 1 : -1;
        double d = 1e9;
        for (int k = 0; k < 3; ++k) {
            const auto& a = t[size_t(k)];
            const auto& b = t[size_t((k + 1) % 3)];
            const double ex = b[0] - a[0], ey = b[1] - a[1];
            d = std::min(d, side * ((y - a[1]) * ex - (x - a[0]) * ey) / std::hypot(ex, ey));
        }
        return d;
    }
    void expectWholeTriangle(const std::array<std::array<double, 2>, 3>& tri, const char* what) {
        int missing = 0, stray = 0;
        for (int y = 0; y <= s->my; ++y)
            for (int x = 0; x <= s->mx; ++x) {
                const double d = inside(tri, x + 0.5, y + 0.5);
                const bool drawn = test::pixel(*s, x, y) != kUnset;
                if (d > 1.5 && !drawn) ++missing;
                if (d < -1.5 && drawn) ++stray;
            }
        EXPECT_EQ(missing, 0) << what;
        EXPECT_EQ(stray, 0) << what;
    }
};

TEST_F(LoneTriangleFill, BothFillsDrawItWhole) {
    // Clockwise on the screen (y down), as the viewer's turn shows a front.
    const std::array<std::array<double, 2>, 3> shapes[] = {
        {{{100, 100}, {400, 120}, {180, 380}}},
        {{{300, 50}, {320, 420}, {60, 200}}},
        {{{50, 400}, {600, 390}, {320, 60}}},
        {{{100, 100}, {500, 110}, {110, 130}}},  // a thin sliver
    };
    for (const auto& tri : shapes) {
        const QuadCorners q = model::loneTriangle(0, 1, 2, 0);
        const auto x = [&](int k) { return static_cast<int32_t>(tri[q.corner[size_t(k)]][0]); };
        const auto y = [&](int k) { return static_cast<int32_t>(tri[q.corner[size_t(k)]][1]); };
        const Quad c{x(0), y(0), x(1), y(1), x(2), y(2), x(3), y(3)};
        for (int fill = 0; fill < 2; ++fill) {
            SetUp();
            if (fill == 0)
                sweepFill(frame(), c, *t, quality::kLow);
            else
                twoTriangleFill(frame(), e, c, *t);
            expectWholeTriangle(tri, fill == 0 ? "sweep fill" : "two-triangle fill");
        }
    }
}

}  // namespace
}  // namespace kv
