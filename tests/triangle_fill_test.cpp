#include <gtest/gtest.h>

#include <random>

#include "fill_fixture.h"

namespace kv {
namespace {

using test::makeState;
using test::pixel;

struct TriangleFill : test::FillFixture {
    int writtenInRow(int y) const {
        return static_cast<int>(std::count_if(s->q.begin() + y * 640, s->q.begin() + y * 640 + 640,
                                              [](uint32_t v) { return v != kUnset; }));
    }
};

TEST_F(TriangleFill, SquareFillsBothFarEdgesToo) {
    twoTriangleFill(frame(), e, {10, 10, 109, 10, 10, 109, 109, 109}, *t);
    expectWrittenExactly(10, 10, 109, 109);
    EXPECT_EQ(pixel(*s, 10, 10), (*t)[0][0]);
    EXPECT_EQ(pixel(*s, 10, 109), (*t)[0][255]);
    EXPECT_EQ(pixel(*s, 109, 10), (*t)[252][0]);  // 99/100 of the way to u = 255
    EXPECT_EQ(e.o, 255);
}

TEST_F(TriangleFill, SpanClippedOnTheLeftKeepsItsTextureCoordinates) {
    // Row 10 is the top edge, drawn by the first triangle alone: a span of
    // 111 pixels from column -10 to 100.
    twoTriangleFill(frame(), e, {0, 10, 110, 10, 0, 60, 110, 60}, *t);
    const std::vector<uint32_t> whole(s->q.begin() + 10 * 640, s->q.begin() + 11 * 640);
    SetUp();
    twoTriangleFill(frame(), e, {-10, 10, 100, 10, -10, 60, 100, 60}, *t);
    EXPECT_EQ(writtenInRow(10), 101);
    for (int x = 0; x <= 100; ++x) ASSERT_EQ(pixel(*s, x, 10), whole[x + 10]) << x;
    EXPECT_EQ(pixel(*s, 0, 10), (*t)[22][0]);  // 10 steps of 255/111
    EXPECT_EQ(pixel(*s, 639, 9), kUnset);      // nothing wraps to the row above
}

TEST_F(TriangleFill, TrianglesLeftOfTheFrameOrBelowItDrawNothing) {
    triangleFill(frame(), e, -50, 10, -1, 300, -200, 400, *t);
    twoTriangleFill(frame(), e, {10, 600, 100, 600, 10, 700, 100, 700}, *t);
    twoTriangleFill(frame(), e, {10, -300, 100, -300, 10, -10, 100, -10}, *t);
    EXPECT_EQ(written(), 0);
}

TEST_F(TriangleFill, CornerFarBelowDrawsDownToTheLastRowOnly) {
    twoTriangleFill(frame(), e, {100, 100, 200, 100, 100, 5000, 200, 5000}, *t);
    EXPECT_EQ(writtenInRow(s->my), 101);
    EXPECT_EQ(
        std::count_if(s->q.begin() + 640 * 480, s->q.end(), [](uint32_t v) { return v != kUnset; }),
        0);
    // The second triangle's edges start at its corner 4, on row 5000, and
    // stop short of corner 2 on row 100.
    EXPECT_EQ(e.tmax, 5000);
    EXPECT_EQ(e.tmin, 101);
}

TEST_F(TriangleFill, EdgeRecordsRoundedColumnsOnFlooredRows) {
    L[0].v = L[1].v = L[2].v = L[3].v = 0x7FFFFFFF;
    R[0].v = R[1].v = R[2].v = R[3].v = -2147483647;
    e.o = 0;
    recordEdge(frame(), e, 0, 0, 1, 4,
               0);  // x = 0, 0.25, 0.5, 0.75 on rows 0..3; the end is not recorded
    const int cols[] = {0, 0, 0, 1};  // 0.5 rounds to the even column
    const int vs[] = {0, 63, 127, 191};
    for (int m = 0; m < 4; ++m) {
        EXPECT_EQ(L[m].v, cols[m]) << m;
        EXPECT_EQ(R[m].v, cols[m]) << m;
        EXPECT_EQ(L[m].x, 0) << m;
        EXPECT_EQ(L[m].y, vs[m]) << m;
    }
    EXPECT_EQ(R[4].v, 0);  // untouched
}

TEST_F(TriangleFill, EdgeTablesBoundedWhateverTheRows) {
    for (XKType& row : L) row.v = 0x7FFFFFFF;
    e.tmin = 0x7FFFFFFF;
    e.tmax = -2147483647;
    e.o = 255;
    recordEdge(frame(), e, 5, -100, 5, 32767, 1);  // rows -100..32766: only 0..2000 have entries
    EXPECT_EQ(L[0].v, 5);
    EXPECT_EQ(L[2000].v, 5);
    EXPECT_EQ(e.tmin, 0);
    EXPECT_EQ(e.tmax, 32766);
    recordEdge(frame(), e, 5, 10, 5, 40000, 1);  // beyond the 16.16 range: nothing
    recordEdge(frame(), e, -2000000000, 10, 2000000000, 10, 1);
    EXPECT_EQ(e.tmax, 32766);
}

TEST_F(TriangleFill, SpanEndsAtTheFirstTexelOutsideTheTexture) {
    // A corner selector other than 0 or 255 walks the edge coordinate from
    // 100 down past 0; rows whose left end already lies outside the texture
    // draw nothing.
    e.o = 100;
    triangleFill(frame(), e, 10, 10, 10, 200, 200, 10, *t);
    EXPECT_EQ(writtenInRow(10), 191);
    EXPECT_EQ(pixel(*s, 10, 10), (*t)[100][100]);
    EXPECT_GT(writtenInRow(60), 0);
    for (int y = 90; y <= 200; ++y) EXPECT_EQ(writtenInRow(y), 0) << y;
}

TEST_F(TriangleFill, EarlierTrianglesLeaveNoTrace) {
    // Each polygon drawn after a run of others looks as it does with every
    // row of the edge tables reset.
    std::mt19937 gen(99);
    std::uniform_int_distribution<int32_t> coord(-200, 800);
    auto fresh = makeState();
    std::vector<XKType> freshL(kEdgeRows), freshR(kEdgeRows);
    EdgeTables alone{freshL.data(), freshR.data()};
    for (int i = 0; i < 60; ++i) {
        int32_t c[8];
        for (int32_t& v : c) v = coord(gen);
        std::fill(s->q.begin(), s->q.end(), kUnset);
        twoTriangleFill(frame(), e, {c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7]}, *t);
        std::fill(fresh->q.begin(), fresh->q.end(), kUnset);
        for (auto& x : freshL) x = {0x7FFFFFFF, -5, -5};
        for (auto& x : freshR) x = {-2147483647, -5, -5};
        twoTriangleFill(test::wholeFrame(*fresh), alone,
                        {c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7]}, *t);
        ASSERT_EQ(s->q, fresh->q) << i;
    }
}

TEST_F(TriangleFill, FarCornersDrawNothing) {
    twoTriangleFill(frame(), e, {-40000, 10, 100, 10, 10, 100, 100, 100}, *t);
    twoTriangleFill(frame(), e, {10, 10, 100, 10, 10, 100, 100, 2000000000}, *t);
    triangleFill(frame(), e, INT32_MIN, 0, 100, 100, 0, 100, *t);
    EXPECT_EQ(written(), 0);
}

}  // namespace
}  // namespace kv
