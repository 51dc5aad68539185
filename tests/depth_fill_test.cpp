/*
 * Draws textured quadrilaterals with the depth-tested fills and checks both what they leave in the
 * frame q and in the depth buffer ZB. The first tests pin single rules with hand-picked polygons:
 * which sample wins a pixel, where polygons cross, what happens at the frame's edge. The later
 * ones draw the same polygons twice, once with the fill and once with the plain loop in
 * sampleBySample, and require identical results. SetUp runs between two such drawings to clear the
 * frame and the depths, so the first result has to be copied before it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "fill_fixture.h"

namespace kv {
namespace {

using test::pixel;

constexpr float kFar = kDepthClear;

// Adds a cleared depth buffer to the fill fixture; tests also call SetUp themselves whenever they
// need an empty frame again.
struct DepthFill : test::FillFixture {
    void SetUp() override {
        FillFixture::SetUp();
        std::fill(s->ZB.begin(), s->ZB.end(), kDepthClear);
    }
    // Sets the corner depths of the polygon about to be drawn.
    void depths(double z1, double z2, double z3, double z4) {
        // Corners count from 1. The sweep runs from 1 to 3 down one side and from 2 to 4 down the
        // other, so the order is row by row, not round the outline.
        oo[1].z = z1, oo[2].z = z2, oo[3].z = z3, oo[4].z = z4;
    }
    float zAt(int x, int y) const { return s->ZB[y * s->mv + x]; }
};

std::unique_ptr<texture> flat(uint32_t colour) {
    auto t = std::make_unique<texture>();
    t->fill(colour);
    return t;
}

// The fill takes more samples than there are pixels, and a later sample at the same depth loses.
// At a quality of 1.2 a side of 99 gives 119 samples, 0.83 pixels apart: the first two both land
// on column 10, with texel columns 0 and 2.
TEST_F(DepthFill, FlatSquareKeepsTheFirstSampleOnEachPixel) {
    depths(100, 100, 100, 100);
    depthSweepFill(frame(), {10, 10, 109, 10, 10, 109, 109, 109}, *t, s->eQuality, oo);
    for (int y = 0; y < 130; ++y)
        for (int x = 0; x < 130; ++x) {
            // The last sample falls one step short of the far corner, so column and row 109 stay
            // empty.
            const bool inside = x >= 10 && x <= 108 && y >= 10 && y <= 108;
            ASSERT_EQ(pixel(*s, x, y) != kUnset, inside) << x << "," << y;
            ASSERT_EQ(zAt(x, y), inside ? 100.0f : kFar) << x << "," << y;
        }
    EXPECT_EQ(pixel(*s, 10, 10), (*t)[0][0]);  // unlike the plain sweep's [2][2]
}

// The depth comparison is strict, so a second polygon at the same depth of 50 changes nothing
// where the two overlap.
TEST_F(DepthFill, EqualDepthOverlapKeepsTheFirstPolygon) {
    const auto otherTexture = flat(0x777777);
    const texture& other = *otherTexture;
    depths(50, 50, 50, 50);
    depthSweepFill(frame(), {10, 10, 100, 10, 10, 100, 100, 100}, *t, s->eQuality, oo);
    const uint32_t before = pixel(*s, 60, 60);
    depthSweepFill(frame(), {50, 50, 150, 50, 50, 150, 150, 150}, other, s->eQuality, oo);
    EXPECT_EQ(pixel(*s, 60, 60), before);
    EXPECT_EQ(pixel(*s, 120, 120), 0x777777u);  // outside the first polygon
}

// The depths run 10 to 30 and 30 to 10 down the same square and meet at 20 near row 105. In row 30
// the first polygon is at about 12 and the second at 28; in row 180 it is the other way round.
TEST_F(DepthFill, CrossingPolygonsShowTheNearerOneEachSide) {
    const auto otherTexture = flat(0x777777);
    const texture& other = *otherTexture;
    depths(10, 10, 30, 30);  // first: farther towards corners 3, 4
    depthSweepFill(frame(), {10, 10, 200, 10, 10, 200, 200, 200}, *t, s->eQuality, oo);
    depths(30, 30, 10, 10);  // second: nearer towards corners 3, 4
    depthSweepFill(frame(), {10, 10, 200, 10, 10, 200, 200, 200}, other, s->eQuality, oo);
    EXPECT_NE(pixel(*s, 100, 30), 0x777777u);
    EXPECT_LT(zAt(100, 30), 20.0f);
    EXPECT_EQ(pixel(*s, 100, 180), 0x777777u);
    EXPECT_LT(zAt(100, 180), 20.0f);
}

// All four corners coincide, so a polygon is a single sample. In the last column and row a depth
// is compared as if -1 were stored there, yet the buffer itself still reads kFar after a refusal.
TEST_F(DepthFill, LastColumnAndRowTakeOnlyDepthsBelowMinusOne) {
    const int mx = s->mx, my = s->my;
    struct Case {
        int x, y;
        double z;
        bool drawn;
    } cases[] = {
        {mx, 100, -2.0, true},      {mx, 101, -0.5, false},   {100, my, -2.0, true},
        {mx + 1, 102, -2.0, false}, {mx - 1, 103, 5.0, true},
    };
    for (const Case& c : cases) {
        depths(c.z, c.z, c.z, c.z);
        depthSweepFill(frame(), {c.x, c.y, c.x, c.y, c.x, c.y, c.x, c.y}, *t, s->eQuality, oo);
        // A column past mx has no pixel of its own: its index is that of the next row's first
        // pixel, which is checked after the loop.
        if (c.x > mx) continue;
        EXPECT_EQ(pixel(*s, c.x, c.y) != kUnset, c.drawn) << c.x << "," << c.y;
        EXPECT_EQ(zAt(c.x, c.y), c.drawn ? float(c.z) : kFar) << c.x << "," << c.y;
    }
    EXPECT_EQ(s->ZB[102 * s->mv + mx + 1], kFar);  // the next row's first pixel
    EXPECT_EQ(pixel(*s, 0, 103), kUnset);
}

TEST_F(DepthFill, LitVariantScalesTheDrawnTexels) {
    const auto one = flat(0x00FF8001);
    depths(1, 1, 1, 1);
    depthSweepFillLit(frame(), {5, 5, 5, 5, 5, 5, 5, 5}, *one, s->eQuality, oo, 0.5);
    EXPECT_EQ(pixel(*s, 5, 5), 0x00804000u);
    EXPECT_EQ(zAt(5, 5), 1.0f);
}

// The sweep written out sample by sample with 32-bit positions and one
// single-precision addition per sample: the fill, which skips off-frame
// samples in closed form, must leave the same frame and depths. Without
// the depth test it is the plain sweep.
void sampleBySample(State& s, const poly& oo, const int32_t (&c)[8], const texture& a,
                    bool depthTest = true) {
    const double eq = s.eQuality;
    const auto len = [](double dx, double dy) { return std::nearbyint(std::hypot(dx, dy)); };
    // The number of sample lines follows the longer of the two sides, rounded to whole pixels
    // before the quality scales it. A polygon without height still gets one line.
    int32_t vs = static_cast<int32_t>(std::nearbyint(
        std::max(len(c[0] - c[4], c[1] - c[5]), len(c[2] - c[6], c[3] - c[7])) * eq));
    if (vs == 0) vs = 1;
    // Steps are 16.16 fixed point: the whole pixel or texel sits in the upper 16 bits.
    const auto st = [](double d, double n) {
        return static_cast<int32_t>(std::nearbyint(d / n * 65536));
    };
    const int32_t lxs = st(c[4] - c[0], vs), lys = st(c[5] - c[1], vs);
    const int32_t rxs = st(c[6] - c[2], vs), rys = st(c[7] - c[3], vs), vstep = st(254, vs);
    int32_t lx = c[0] * 65536, ly = c[1] * 65536, rx = c[2] * 65536, ry = c[3] * 65536, v = 0;
    const DrawTarget frame = test::wholeFrame(s);
    float lz = float(oo[1].z), rz = float(oo[2].z);
    // The difference is taken in double and narrowed once. The depths are compared for exact
    // equality, so another order of rounding here would make the tests fail.
    const float lzs = float((oo[3].z - oo[1].z) / vs), rzs = float((oo[4].z - oo[2].z) / vs);
    for (int32_t line = 0; line < vs; ++line) {
        // Along a line the larger of the two axis distances counts, not the length as for the
        // sides.
        int32_t hs = static_cast<int32_t>(
            std::nearbyint(std::max(std::abs(lx - rx) >> 16, std::abs(ly - ry) >> 16) * eq));
        if (hs == 0) hs = 1;
        // rx - lx is already in 16.16, so the extra 65536 in the divisor cancels the one that st
        // multiplies by.
        const int32_t xs = st(rx - lx, hs * 65536.0), ys = st(ry - ly, hs * 65536.0);
        const int32_t us = st(255, hs);
        int32_t px = lx, py = ly, u = 0;
        float z = lz;
        const float zs = float((double(rz) - double(lz)) / hs);
        for (int32_t k = 0; k < hs; ++k) {
            // The unsigned 16-bit cast turns a negative position into a large one, -1 into 65535,
            // so the single comparison with mx or my rejects both sides of the frame.
            const auto X = static_cast<uint16_t>(static_cast<uint32_t>(px) >> 16);
            const auto Y = static_cast<uint16_t>(static_cast<uint32_t>(py) >> 16);
            if (X <= s.mx && Y <= s.my && (!depthTest || frame.depthAt(X, Y) > z)) {
                s.q[Y * s.mv + X] = a[u >> 16][v >> 16];
                if (depthTest) s.ZB[Y * s.mv + X] = z;
            }
            // The depth advances on rejected samples too: a visible sample's value carries the
            // rounding of all the additions before it, and the fill has to arrive at the same
            // bits.
            z = z + zs;
            px += xs, py += ys, u += us;
        }
        lx += lxs, ly += lys, rx += rxs, ry += rys, v += vstep;
        lz = lz + lzs, rz = rz + rzs;
    }
}

TEST_F(DepthFill, SkippedSamplesLeaveTheSameDepthsAsSampleBySample) {
    const int32_t quads[][8] = {
        {-900, -300, 500, 20, -700, 700, 800, 900},   // off the left and top
        {300, 100, 2500, 200, 250, 400, 3000, 2600},  // off the right and bottom
    };
    // Depths such as 3.3 and 0.001 have no exact float form, so a skip over off-frame samples that
    // rounded differently would show up in ZB.
    const double zs[][4] = {{3.3, 17.1, 9.7, 1.01}, {1000.5, 0.001, 77.7, 123456.0}};
    for (double quality : {1.2, 3.0})
        for (int i = 0; i < 2; ++i) {
            s->eQuality = quality;
            const auto& c = quads[i];
            depths(zs[i][0], zs[i][1], zs[i][2], zs[i][3]);
            depthSweepFill(frame(), {c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7]}, *t,
                           s->eQuality, oo);
            const std::vector<uint32_t> q(s->q);
            const std::vector<float> zb(s->ZB);
            SetUp();
            sampleBySample(*s, oo, c, *t);
            EXPECT_EQ(s->q, q) << i << " at " << quality;
            EXPECT_EQ(s->ZB, zb) << i << " at " << quality;
            SetUp();
        }
}

// Draws 40 quadrilaterals from makeQuad (given a pseudo-random source)
// at random depths, with the fill and with the literal sweep, with and
// without the depth test (which never draws the last column and row): the
// frames and depths must be the same.
template <class MakeQuad>
void expectTheSampleBySampleSweep(DepthFill& f, MakeQuad makeQuad) {
    // The generator wraps at 32 bits and next returns a number from lo to hi inclusive, so hi must
    // not be below lo. Copies of next share this one seed through the captured reference, which
    // lets makeQuad take it by value.
    uint32_t seed = 0;
    const auto next = [&seed](int lo, int hi) {
        seed = seed * 1664525u + 1013904223u;
        return lo + static_cast<int>((seed >> 8) % static_cast<uint32_t>(hi - lo + 1));
    };
    // This reference is used across the calls of f.SetUp(), so it relies on SetUp keeping the same
    // State object.
    State& s = *f.s;
    for (bool depthTest : {true, false}) {
        std::vector<uint32_t> q;
        std::vector<float> zb;
        // Round 0 draws with the fill and round 1 with the literal sweep.
        for (int round = 0; round < 2; ++round) {
            seed = 777;  // the same quads both rounds
            for (int i = 0; i < 40; ++i) {
                int32_t c[8];
                makeQuad(next, c);
                // The depths are drawn from the generator even when the depth test is off, which
                // keeps the sequence of quads the same in both passes.
                f.depths(next(1, 500) / 7.0, next(1, 500) / 7.0, next(1, 500) / 7.0,
                         next(1, 500) / 7.0);
                s.eQuality = i % 3 == 0 ? 1.8 : 1.2;
                if (round == 1)
                    sampleBySample(s, f.oo, c, *f.t, depthTest);
                else if (depthTest)
                    depthSweepFill(f.frame(), {c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7]},
                                   *f.t, s.eQuality, f.oo);
                else
                    sweepFill(f.frame(), {c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7]}, *f.t,
                              s.eQuality);
            }
            if (round == 0) {
                // Requires more than a quarter of the frame to be covered, since two empty frames
                // would also compare equal.
                EXPECT_GT(f.written(), 640 * 480 / 4);
                q = s.q;
                zb = s.ZB;
                f.SetUp();
            }
        }
        EXPECT_EQ(s.q, q) << "depth test " << depthTest;
        // Without the depth test neither sweep may touch the depths, so both buffers must still be
        // clear.
        EXPECT_EQ(s.ZB, zb) << "depth test " << depthTest;
        f.SetUp();
    }
}

// Random quadrilaterals reaching past every edge of the frame, overlapping
// each other.
TEST_F(DepthFill, RandomQuadsMatchTheSampleBySampleSweep) {
    // Odd entries are y and reach from -300 to 700, even ones are x and reach to 900, past a 640 x
    // 480 frame on all sides.
    expectTheSampleBySampleSweep(*this, [](auto next, int32_t(&c)[8]) {
        for (int j = 0; j < 8; ++j) c[j] = next(-300, j % 2 ? 700 : 900);
    });
}

// Wide quadrilaterals whose sample lines climb or fall a few rows across
// the frame (walked a row at a time), some reaching past its edges.
TEST_F(DepthFill, QuadsNearlyAlongTheRowsMatchTheSampleBySampleSweep) {
    // The two ends of a sample line differ by at most 12 rows at the top and bottom edges, over a
    // top width of 16 to 700 columns.
    expectTheSampleBySampleSweep(*this, [](auto next, int32_t(&c)[8]) {
        const int32_t top = next(-20, 400), bottom = top + next(1, 150);
        c[0] = next(-100, 300), c[2] = c[0] + next(16, 700);
        c[4] = c[0] + next(-30, 30), c[6] = c[2] + next(-30, 30);
        c[1] = top, c[3] = top + next(-12, 12);
        c[5] = bottom, c[7] = bottom + next(-12, 12);
    });
}

// A 16.16 position holds whole pixels from -32768 to 32767. One corner beyond that, such as
// -40000, drops the whole polygon, even though its other corners lie in the frame.
TEST_F(DepthFill, FarCornersDrawNothing) {
    depths(1, 1, 1, 1);
    depthSweepFill(frame(), {-40000, 10, 100, 10, 10, 100, 100, 100}, *t, s->eQuality, oo);
    depthSweepFillLit(frame(), {10, 10, 100, 10, 10, 100, 100, 2000000000}, *t, s->eQuality, oo,
                      1.0);
    EXPECT_EQ(written(), 0);
}

}  // namespace
}  // namespace kv
