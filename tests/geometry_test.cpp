#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "render/move_world.h"
#include "test_support.h"

namespace kv {
namespace {

constexpr double pi = std::numbers::pi;

TEST(Geometry, AngleAboutACentre) {
    struct Case { double x, y, expected; } cases[] = {
        {1, 0, pi / 2}, {0, 1, 0}, {0, -1, pi}, {0, 0, 0}, {-1, 0, -pi / 2}};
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
