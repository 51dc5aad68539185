#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

#include "raster/sweep_path.h"
#include "render/move_world.h"
#include "render/vector_project.h"
#include "test_support.h"

namespace kv {
namespace {

constexpr double pi = std::numbers::pi;

TEST(Geometry, AngleAboutACentre) {
    struct Case {
        double x, y, expected;
    } cases[] = {{1, 0, pi / 2}, {0, 1, 0}, {0, -1, pi}, {0, 0, 0}, {-1, 0, -pi / 2}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(Renderer::arcsincosasm(c.x + 5, c.y - 3, 5, -3), c.expected)
            << c.x << "," << c.y;
}

struct Turn : ::testing::Test {
    std::unique_ptr<State> s = test::makeState();
    Renderer r{*s};
    coord3d& v = s->a[1][1];
    void SetUp() override {
        s->p = 1;
        s->cx = 2;
        s->cy = 3;
        s->cz = 4;
    }
};

TEST_F(Turn, EachPlaneTurnsAboutThePivot) {
    v = {3, 3, 4};  // right of the pivot
    r.Rotate(pi / 2, 0, 0);
    EXPECT_NEAR(v.x, 2, 1e-12);  // now above it on screen
    EXPECT_NEAR(v.y, 2, 1e-12);
    EXPECT_EQ(v.z, 4);

    v = {3, 7, 4};
    r.Rotate(0, 0, pi / 2);
    EXPECT_NEAR(v.x, 2, 1e-12);  // the right side turns away from the eye
    EXPECT_NEAR(v.z, 5, 1e-12);
    EXPECT_EQ(v.y, 7);

    v = {9, 3, 5};
    r.Rotate(0, pi / 2, 0);
    EXPECT_NEAR(v.z, 4, 1e-12);
    EXPECT_NEAR(v.y, 2, 1e-12);
    EXPECT_EQ(v.x, 9);
}

TEST_F(Turn, SmallAnglesAndThePivotItselfStayPut) {
    v = {5, 6, 7};
    r.Rotate(0.0001, -0.0001, 0.0001);
    EXPECT_EQ(v.x, 5);
    EXPECT_EQ(v.y, 6);
    EXPECT_EQ(v.z, 7);
    r.Rotate(0.00011, 0, 0);
    EXPECT_NE(v.x, 5);

    v = {2, 3, 4};
    r.Rotate(1, 2, 3);
    EXPECT_EQ(v.x, 2);
    EXPECT_EQ(v.y, 3);
    EXPECT_EQ(v.z, 4);
    EXPECT_FALSE(s->rott);
}

// The turn as the angle about the pivot: atan2 of the offsets, plus r, back
// through sine and cosine at the same distance.
void turnByAngle(double& u, double& v, double cu, double cv, double r) {
    const double d = std::sqrt((u - cu) * (u - cu) + (v - cv) * (v - cv));
    const double alpha = Renderer::arcsincosasm(u, v, cu, cv) + r;
    u = cu + d * std::sin(alpha);
    v = cv + d * std::cos(alpha);
}

double ulp(double x) {
    x = std::fabs(x);
    return std::nextafter(x, INFINITY) - x;
}

// Every plane's turn agrees with the angle form within a few units in the
// last place of the coordinates involved, over spread-out points, pivots
// and angles (the frame loop's small ones and large ones). The angle form
// itself rounds the angle once more, which alone costs up to about four.
TEST_F(Turn, AgreesWithTheAngleFormWithinAFewUlps) {
    std::mt19937_64 rng(10);
    std::uniform_real_distribution<double> coord(-500, 500), angle(-4, 4);
    const double angles[] = {-0.01, 0.0105, 0.5, -3.1, 0.00011};
    for (int n = 0; n < 2000; ++n) {
        s->cx = coord(rng) * 0.01;
        s->cy = coord(rng);
        s->cz = 20 + coord(rng);
        const coord3d start{coord(rng), coord(rng) * 0.001, coord(rng)};
        const double t = n < 5 ? angles[n] : angle(rng);
        struct Plane {
            double rx, ry, rz;
            double coord3d::*u, coord3d::*w;
            double cu, cw;
        };
        const Plane planes[] = {{t, 0, 0, &coord3d::x, &coord3d::y, s->cx, s->cy},
                                {0, t, 0, &coord3d::z, &coord3d::y, s->cz, s->cy},
                                {0, 0, t, &coord3d::z, &coord3d::x, s->cz, s->cx}};
        for (const Plane& pl : planes) {
            v = start;
            r.Rotate(pl.rx, pl.ry, pl.rz);
            coord3d want = start;
            turnByAngle(want.*pl.u, want.*pl.w, pl.cu, pl.cw, t);
            const double d = std::hypot(start.*pl.u - pl.cu, start.*pl.w - pl.cw);
            const double tolU = 8 * ulp(std::fabs(pl.cu) + d), tolW = 8 * ulp(std::fabs(pl.cw) + d);
            ASSERT_NEAR(v.*pl.u, want.*pl.u, tolU) << n;
            ASSERT_NEAR(v.*pl.w, want.*pl.w, tolW) << n;
        }
    }
}

TEST_F(Turn, MoveWorldWithoutPolygonsMovesOnlyThePivot) {
    s->p = 0;
    v = {1, 1, 1};
    MoveWorld(*s, nullptr, 1, 2, 3);
    EXPECT_EQ(s->cx, 3);
    EXPECT_EQ(s->cy, 5);
    EXPECT_EQ(s->cz, 7);
    EXPECT_EQ(v.x, 1);
}

TEST(Projection, WorkedValuesAndUnusableCorners) {
    auto s = test::makeState(640);
    ASSERT_DOUBLE_EQ(s->scale, 359.25);
    Renderer r(*s);
    int32_t x = 0, y = 0;
    EXPECT_TRUE(r.Tr1({1, 0, 10}, x, y));
    EXPECT_EQ(x, 355);  // Round(354.925)
    EXPECT_EQ(y, 239);
    for (double z : {-5.0, 0.5, 1e6}) {
        EXPECT_TRUE(r.Tr1({0, 0, z}, x, y));
        EXPECT_EQ(x, 319);
        EXPECT_EQ(y, 239);
    }
    EXPECT_TRUE(r.Tr1({1, 1, -10}, x, y));  // behind the eye: mirrored
    EXPECT_EQ(x, 283);
    EXPECT_FALSE(r.Tr1({1, 0, 0}, x, y));
    EXPECT_FALSE(r.Tr1({1, 0, 1e-300}, x, y));
    EXPECT_FALSE(r.Tr1({NAN, 0, 1}, x, y));
}

TEST(Projection, TiesRoundToEven) {
    auto s = test::makeState(640);
    s->scale = 1;
    Renderer r(*s);
    int32_t x = 0, y = 0;
    r.Tr1({0.5, 1.5, 1}, x, y);  // 319.5 and 240.5
    EXPECT_EQ(x, 320);
    EXPECT_EQ(y, 240);
}

// The four-corner projection of the vector path gives what Tr1 gives each
// corner, or leaves a polygon with an unusable corner to Tr1: random
// corners, ties, the edges of the 32-bit range, z of 0 (both signs), tiny,
// infinite and NaN.
TEST(Projection, VectorQuadMatchesTheCornerByCornerProjection) {
    if (!sweepPathOffered(SweepPath::Avx512)) GTEST_SKIP() << "no AVX-512 on this processor";
    auto s = test::makeState(1024);
    Renderer r(*s);
    const double cx = s->mx / 2, cy = s->my / 2;
    std::mt19937_64 rng(3);
    std::uniform_real_distribution<double> d(-50, 50), z(-3, 60);
    // y projected just inside and just beyond the top of the 32-bit range
    const double inside = (2147483647.0 - cy) / s->scale, beyond = (2147483648.0 - cy) / s->scale;
    const double odd[] = {0.0,    -0.0,   1e-300,  INFINITY, -INFINITY,     NAN,
                          inside, beyond, -inside, -beyond,  0.5 / s->scale};
    for (int n = 0; n < 4000; ++n) {
        poly a;
        for (int j = 1; j <= 4; ++j) a[j] = {d(rng), d(rng), z(rng)};
        if (n % 3 == 0) a[1 + n % 4].z = odd[n / 3 % std::size(odd)];
        if (n % 5 == 0) a[1 + n % 4] = {d(rng), odd[n / 5 % std::size(odd)], 1};
        if (n % 7 == 0) a[1 + n % 4] = {0.5 / s->scale, 1.5 / s->scale, 1};  // ties
        std::array<int32_t, 8> want{}, got{};
        bool usable = true;
        for (int j = 0; j < 4; ++j) usable &= r.Tr1(a[j + 1], want[2 * j], want[2 * j + 1]);
        got.fill(-7);
        const bool vector = projectQuadAvx512(a, s->scale, cx, cy, got);
        ASSERT_EQ(vector, usable) << "polygon " << n;
        if (vector)
            ASSERT_EQ(got, want) << "polygon " << n;
        else
            ASSERT_EQ(got, (std::array<int32_t, 8>{-7, -7, -7, -7, -7, -7, -7, -7}));
    }
}

TEST(Layout, FirstLayoutSetsScaleLaterOnesRescaleIt) {
    State s;
    EXPECT_EQ(s.scale, -1.0);
    layoutFrame(s, 640);
    EXPECT_EQ(s.mx, 639);
    EXPECT_EQ(s.my, 479);
    EXPECT_EQ(s.mv, 640);
    EXPECT_DOUBLE_EQ(s.scale, 359.25);
    layoutFrame(s, 1024);
    EXPECT_EQ(s.my, 767);
    EXPECT_DOUBLE_EQ(s.scale, 359.25 * 767 / 479);
    layoutFrame(s, 5000);  // held to the largest frame
    EXPECT_EQ(s.mx, 1023);
}

}  // namespace
}  // namespace kv
