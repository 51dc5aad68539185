#include <gtest/gtest.h>

#include <map>
#include <utility>

#include "raster/fills.h"
#include "raster/pixel.h"
#include "test_support.h"

namespace kv {
namespace {

using test::makeState;
using test::pixel;

using Pixels = std::map<std::pair<int, int>, uint32_t>;

struct Lines : ::testing::Test {
    std::unique_ptr<State> s = makeState();
    DrawTarget frame() const { return test::wholeFrame(*s); }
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
    fastLine(frame(), 0, 0, 4, 2, State::gColor);
    EXPECT_EQ(lit(), (Pixels{{{0, 0}, 0xFA00},
                             {{1, 0}, 0xFA00},
                             {{2, 1}, 0xFA00},
                             {{3, 1}, 0xFA00},
                             {{4, 2}, 0xFA00}}));
}

TEST_F(Lines, AntiAliasedXMajorLineSharesTheColour) {
    smoothLine(frame(), 0, 0, 4, 2, State::gColor);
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
    smoothLine(frame(), 0, 0, 3, 3, State::gColor);
    Pixels want;
    for (int i = 0; i < 4; ++i) want[{i, i}] = 250 << 8, want[{i + 1, i}] = 0x123456;
    EXPECT_EQ(lit(), want);
}

TEST_F(Lines, AntiAliasedLineBlendsOverTheFrame) {
    std::fill(s->q.begin(), s->q.end(), 0x00FF00FF);
    smoothLine(frame(), 10, 10, 14, 12, State::gColor);
    // Half weight: each channel (old + line) / 2, truncated.
    EXPECT_EQ(pixel(*s, 11, 10), makemask(127, 125, 127));
    EXPECT_EQ(pixel(*s, 10, 10), 0x00FA00u);
    EXPECT_EQ(pixel(*s, 10, 11), 0x00FF00FFu);  // f = 0: its own colour again
}

TEST_F(Lines, PointsLeftOfTheFrameAreSkippedAndTheLineGoesOn) {
    smoothLine(frame(), -1, 5, 1, 3, State::gColor);  // x = -1 (skipped), 0, 1
    EXPECT_EQ(lit(), (Pixels{{{0, 4}, 250 << 8}, {{1, 3}, 250 << 8}}));
    s->q.assign(s->q.size(), 0);
    fastLine(frame(), -2, 0, 2, 0, State::gColor);  // negative positions never draw
    EXPECT_EQ(lit(), (Pixels{{{0, 0}, 0xFA00}, {{1, 0}, 0xFA00}, {{2, 0}, 0xFA00}}));
}

TEST_F(Lines, LineToTheLastPixelDiscardsWhatLiesBeyond) {
    const int mx = s->mx, my = s->my;
    smoothLine(frame(), mx - 4, my - 2, mx, my, State::gColor);
    EXPECT_EQ(pixel(*s, mx, my), 250u << 8);
    EXPECT_EQ(s->q[(my + 1) * s->mv], 0u);  // the row past the frame stays as it was
    EXPECT_EQ(lit().size(), 7u);            // 3 whole points and 2 shared pairs
}

TEST_F(Lines, ZeroLengthLinePlotsItsPoint) {
    fastLine(frame(), 7, 8, 7, 8, State::gColor);
    smoothLine(frame(), 20, 21, 20, 21, State::gColor);
    EXPECT_EQ(lit(), (Pixels{{{7, 8}, 0xFA00}, {{20, 21}, 250 << 8}}));
}

// A frame's outlines are the four sides of each polygon, drawn with the
// fast line or the anti-aliased one as lFastt says.
TEST_F(Lines, OutlinesTakeTheLineTheSwitchPicks) {
    test::oneSquare(*s);
    s->a[1][2].y = -0.7;  // top and bottom sides slanted: the smooth line shades them
    s->a[1][4].y = 1.3;
    s->gt = false;
    s->gl = true;
    int32_t c[8];
    for (int j = 0; j < 4; ++j)
        ASSERT_TRUE(Renderer(*s).Tr1(s->a[1][j + 1], c[2 * j], c[2 * j + 1]));
    for (const bool fast : {true, false}) {
        SCOPED_TRACE(fast ? "fast" : "anti-aliased");
        s->lFastt = fast;
        Renderer r(*s);
        test::drawOnce(r, (s->mx + 1) * (s->my + 1));
        const Pixels drawn = lit();
        s->q.assign(s->q.size(), 0);
        const auto line = fast ? fastLine : smoothLine;
        for (const auto& [a, b] : {std::pair{0, 1}, {0, 2}, {1, 3}, {2, 3}})
            line(frame(), c[2 * a], c[2 * a + 1], c[2 * b], c[2 * b + 1], State::gColor);
        EXPECT_EQ(drawn, lit());
        EXPECT_EQ(fast, std::all_of(drawn.begin(), drawn.end(),
                                    [](const auto& p) { return p.second == State::gColor; }));
    }
}

TEST_F(Lines, FarEndPointsDrawNothingAndTakeNoTime) {
    smoothLine(frame(), -1000000000, 0, 1000000000, 5, State::gColor);
    fastLine(frame(), -1000000000, 0, 1000000000, 5, State::gColor);
    fastLine(frame(), 0, 0, 100, 40000, State::gColor);
    smoothLine(frame(), INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX, State::gColor);
    EXPECT_TRUE(lit().empty());
    // Within range a long line is drawn where it crosses the frame.
    fastLine(frame(), -30000, 100, 30000, 100, State::gColor);
    EXPECT_EQ(pixel(*s, 0, 100), 0xFA00u);
    EXPECT_EQ(pixel(*s, s->mx, 100), 0xFA00u);
}

}  // namespace
}  // namespace kv
