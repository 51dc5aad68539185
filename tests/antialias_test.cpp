#include <gtest/gtest.h>

#include <random>

#include "render/antialias_rows.h"
#include "test_support.h"

namespace kv {
namespace {

using test::makeState;
using test::pixel;

// Filters the frame s holds as a frame of the frame loop does: a frame
// without polygons whose background is a frame-sized stretched picture of
// what q holds, with the filter on. q then holds the filtered frame.
void filterFrame(State& s, int workers = 1) {
    const int32_t sz = (s.mx + 1) * (s.my + 1);
    TRawImage picture{s.mx + 1, s.my + 1,
                      std::shared_ptr<uint32_t[]>(new uint32_t[static_cast<size_t>(sz)])};
    std::copy_n(s.q.begin(), sz, picture.P.get());
    s.opMethod = kPictureBackground;
    s.opDType = kStretched;
    s.opBakpic.set(picture);
    s.p = 0;
    s.fsaaChecked = true;
    Renderer r(s, workers);
    test::drawOnce(r, sz);
}

TEST(AntiAliasFilter, SingleWhitePixelSpreadsInVisitingOrder) {
    auto s = makeState();
    s->q[10 * s->mv + 10] = 0xFFFFFF;
    filterFrame(*s);
    EXPECT_EQ(pixel(*s, 10, 9), 0x2A2A2Au);  // 255/6 = 42.5 -> 42
    EXPECT_EQ(pixel(*s, 9, 10), 0x2A2A2Au);
    EXPECT_EQ(pixel(*s, 10, 10), 0x636363u);  // (42 + 42 + 510) / 6 = 99
    EXPECT_EQ(pixel(*s, 11, 10), 0x121212u);
    EXPECT_EQ(pixel(*s, 10, 11), 0x121212u);
    EXPECT_EQ(pixel(*s, 11, 9), 0x070707u);
}

TEST(AntiAliasFilter, UniformFrameIsUnchanged) {
    auto s = makeState();
    std::fill(s->q.begin(), s->q.end(), 0x00A1B2C3);
    filterFrame(*s);
    EXPECT_TRUE(std::all_of(s->q.begin(), s->q.end(), [](uint32_t v) { return v == 0x00A1B2C3; }));
}

TEST(AntiAliasFilter, BordersStayAndChannelsRoundHalfToEven) {
    auto s = makeState(64);  // 64 x 48
    const int mx = s->mx, my = s->my;
    std::fill(s->q.begin(), s->q.end(), 0);
    for (int y = 0; y <= my; ++y)
        for (int x = 0; x <= mx; ++x)
            if (x < 2 || x == mx || y == 0 || y >= my - 1) s->q[y * s->mv + x] = 0x0FFFFFF;
    const std::vector<uint32_t> before(s->q);
    filterFrame(*s);
    for (int y = 0; y <= my; ++y)
        for (int x = 0; x <= mx; ++x)
            if (x < 2 || x == mx || y == 0 || y >= my - 1) {
                ASSERT_EQ(pixel(*s, x, y), before[y * s->mv + x]) << x << "," << y;
            }
}

TEST(AntiAliasFilter, ChannelSumsRoundHalfToEven) {
    // Centre c and the pixel below it d on black: the pixels above and left
    // of the centre filter to c/6, which rounds to 0 for c <= 3, so the
    // centre's blue sum is 2c + d.
    struct Case {
        uint32_t c, d, want;
    } cases[] = {{3, 3, 2}, {1, 1, 0}, {3, 9, 2}, {3, 6, 2}, {2, 6, 2}, {1, 12, 2}};
    for (const Case& k : cases) {
        auto s = makeState(64);
        s->q[20 * s->mv + 20] = k.c;
        s->q[21 * s->mv + 20] = k.d;
        filterFrame(*s);
        EXPECT_EQ(pixel(*s, 20, 19), 0u) << k.c;
        EXPECT_EQ(pixel(*s, 20, 20), k.want) << k.c << " " << k.d;
    }
}

// The filter written out pixel by pixel and channel by channel.
void referenceFilter(State& s) {
    const auto ch = [](uint32_t p, int c) { return c == 2 ? p >> 16 : (p >> (8 * c)) & 255; };
    for (int y = 1; y <= s.my - 2; ++y)
        for (int x = 2; x <= s.mx - 1; ++x) {
            uint32_t* p = &s.q[y * s.mv + x];
            uint32_t out = 0;
            for (int c = 0; c < 3; ++c) {
                const uint32_t sum =
                    ch(p[-s.mv], c) + ch(p[s.mv], c) + ch(p[-1], c) + ch(p[1], c) + 2 * ch(p[0], c);
                const double v = std::nearbyint(sum / 6.0);
                out += static_cast<uint32_t>(v) << (8 * c);
            }
            *p = out;
        }
}

// Random pixels; where wide is set, some with a non-zero top byte, which
// counts as red.
void fillNoise(State& s, std::mt19937& gen, bool wide) {
    for (auto& p : s.q) p = gen() & (wide && gen() % 64 == 0 ? 0xFFFFFFFFu : 0x00FFFFFFu);
}

TEST(AntiAliasFilter, MatchesTheChannelFormulaOnNoise) {
    // Frame widths whose rows are not whole tiles, a full-size frame, and
    // parts that split the columns unevenly or get none.
    struct Case {
        int W, workers;
        bool wide;
    } cases[] = {{160, 1, false}, {160, 1, true},   {203, 2, false}, {203, 2, true},
                 {97, 3, false},  {1024, 2, false}, {1024, 1, true}, {7, 5, false}};
    std::mt19937 gen(7);
    for (const Case& k : cases) {
        auto s = makeState(k.W);
        auto want = makeState(k.W);
        fillNoise(*s, gen, k.wide);
        want->q = s->q;
        filterFrame(*s, k.workers);
        referenceFilter(*want);
        EXPECT_EQ(s->q, want->q) << k.W << " wide, " << k.workers << " workers, " << k.wide;
    }
}

// The vector path and the scalar one on blocks of every height up to a
// tile and a few past it, at odd places in the frame.
TEST(AntiAliasFilter, BlocksMatchTheScalarRows) {
    std::mt19937 gen(11);
    std::vector<uint32_t> scratch(kTileScratch);
    for (int32_t rows = 1; rows <= kTileRows + 3; ++rows)
        for (bool wide : {false, true}) {
            auto s = makeState(1024);
            fillNoise(*s, gen, wide);
            std::vector<uint32_t> want(s->q);
            const int32_t top = 1 + rows * 7, from = 2 + rows * 3, to = from + 40 + rows;
            filterRowsScalar(want.data(), s->mv, top, top + rows - 1, from, to);
            filterBlock(s->q.data(), s->mv, top, top + rows - 1, from, to, scratch.data());
            ASSERT_EQ(s->q, want) << rows << " rows, " << wide;
        }
}

TEST(AntiAliasFilter, TinyFramesAreLeftAlone) {
    auto s = makeState(4);  // 4 x 3: no row to filter
    s->q[1 * s->mv + 2] = 0xFFFFFF;
    filterFrame(*s);
    EXPECT_EQ(pixel(*s, 2, 1), 0xFFFFFFu);
}

}  // namespace
}  // namespace kv
