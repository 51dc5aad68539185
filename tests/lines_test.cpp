#include <gtest/gtest.h>

#include <map>
#include <utility>

#include "test_support.h"

namespace kv {
namespace {

using test::makeState;
using test::pixel;

using Pixels = std::map<std::pair<int, int>, uint32_t>;

struct Lines : ::testing::Test {
    std::unique_ptr<State> s = makeState();
    Renderer r{*s};
    // Every non-black pixel of the frame.
    Pixels lit() const {
        Pixels out;
        for (int y = 0; y <= s->my; ++y)
            for (int x = 0; x <= s->mx; ++x)
                if (const uint32_t v = pixel(*s, x, y)) out[{x, y}] = v;
        return out;
    }
};

TEST_F(Lines, FastLineTruncatesTheMinorAxis) {
    r.Linefast(0, 0, 4, 2);
    EXPECT_EQ(lit(), (Pixels{{{0, 0}, 0xFA00},
                             {{1, 0}, 0xFA00},
                             {{2, 1}, 0xFA00},
                             {{3, 1}, 0xFA00},
                             {{4, 2}, 0xFA00}}));
}

TEST_F(Lines, AntiAliasedXMajorLineSharesTheColour) {
    r.LineAA(0, 0, 4, 2);
    EXPECT_EQ(lit(), (Pixels{{{0, 0}, 250 << 8},
                             {{2, 1}, 250 << 8},
                             {{4, 2}, 250 << 8},
                             {{1, 0}, 125 << 8},
                             {{1, 1}, 125 << 8},
                             {{3, 1}, 125 << 8},
                             {{3, 2}, 125 << 8}}));
}

TEST_F(Lines, AntiAliasedDiagonalIsYMajorAndRewritesItsNeighbours) {
    // Neighbours at (x + 1, y) get weight 1 on their own colour: unchanged.
    for (int y = 0; y < 4; ++y) s->q[y * s->mv + y + 1] = 0x123456;
    r.LineAA(0, 0, 3, 3);
    Pixels want;
    for (int i = 0; i < 4; ++i) want[{i, i}] = 250 << 8, want[{i + 1, i}] = 0x123456;
    EXPECT_EQ(lit(), want);
}

TEST_F(Lines, AntiAliasedLineBlendsOverTheFrame) {
    std::fill(s->q.begin(), s->q.end(), 0x00FF00FF);
    r.LineAA(10, 10, 14, 12);
    // Half weight: each channel (old + line) / 2, truncated.
    EXPECT_EQ(pixel(*s, 11, 10), Renderer::makemask(127, 125, 127));
    EXPECT_EQ(pixel(*s, 10, 10), 0x00FA00u);
    EXPECT_EQ(pixel(*s, 10, 11), 0x00FF00FFu);  // f = 0: its own colour again
}

TEST_F(Lines, PointsLeftOfTheFrameAreSkippedAndTheLineGoesOn) {
    r.LineAA(-1, 5, 1, 3);  // x = -1 (skipped), 0, 1
    EXPECT_EQ(lit(), (Pixels{{{0, 4}, 250 << 8}, {{1, 3}, 250 << 8}}));
    s->q.assign(s->q.size(), 0);
    r.Linefast(-2, 0, 2, 0);  // negative positions never draw
    EXPECT_EQ(lit(), (Pixels{{{0, 0}, 0xFA00}, {{1, 0}, 0xFA00}, {{2, 0}, 0xFA00}}));
}

TEST_F(Lines, LineToTheLastPixelDiscardsWhatLiesBeyond) {
    const int mx = s->mx, my = s->my;
    r.LineAA(mx - 4, my - 2, mx, my);
    EXPECT_EQ(pixel(*s, mx, my), 250u << 8);
    EXPECT_EQ(s->q[(my + 1) * s->mv], 0u);  // the row past the frame stays as it was
    EXPECT_EQ(lit().size(), 7u);            // 3 whole points and 2 shared pairs
}

TEST_F(Lines, ZeroLengthLinePlotsItsPoint) {
    r.Linefast(7, 8, 7, 8);
    r.LineAA(20, 21, 20, 21);
    EXPECT_EQ(lit(), (Pixels{{{7, 8}, 0xFA00}, {{20, 21}, 250 << 8}}));
}

TEST_F(Lines, LiniaPicksTheLineByTheSwitch) {
    s->lFastt = true;
    r.Linia(0, 0, 4, 2);
    EXPECT_EQ(lit().size(), 5u);
    s->q.assign(s->q.size(), 0);
    s->lFastt = false;
    r.Linia(0, 0, 4, 2);
    EXPECT_EQ(lit().size(), 7u);
}

TEST_F(Lines, FarEndPointsDrawNothingAndTakeNoTime) {
    r.LineAA(-1000000000, 0, 1000000000, 5);
    r.Linefast(-1000000000, 0, 1000000000, 5);
    r.Linefast(0, 0, 100, 40000);
    r.LineAA(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX);
    EXPECT_TRUE(lit().empty());
    // Within range a long line is drawn where it crosses the frame.
    r.Linefast(-30000, 100, 30000, 100);
    EXPECT_EQ(pixel(*s, 0, 100), 0xFA00u);
    EXPECT_EQ(pixel(*s, s->mx, 100), 0xFA00u);
}

}  // namespace
}  // namespace kv
