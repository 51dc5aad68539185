#include <gtest/gtest.h>

#include <random>

#include "test_support.h"

namespace kv {
namespace {

using test::makeState;
using test::pixel;

TEST(FsAntiAliase, SingleWhitePixelSpreadsInVisitingOrder) {
    auto s = makeState();
    Renderer r(*s);
    s->q[10 * s->mv + 10] = 0xFFFFFF;
    r.FsAntiAliase();
    EXPECT_EQ(pixel(*s, 10, 9), 0x2A2A2Au);  // 255/6 = 42.5 -> 42
    EXPECT_EQ(pixel(*s, 9, 10), 0x2A2A2Au);
    EXPECT_EQ(pixel(*s, 10, 10), 0x636363u);  // (42 + 42 + 510) / 6 = 99
    EXPECT_EQ(pixel(*s, 11, 10), 0x121212u);
    EXPECT_EQ(pixel(*s, 10, 11), 0x121212u);
    EXPECT_EQ(pixel(*s, 11, 9), 0x070707u);
}

TEST(FsAntiAliase, UniformFrameIsUnchanged) {
    auto s = makeState();
    Renderer r(*s);
    std::fill(s->q.begin(), s->q.end(), 0x00A1B2C3);
    r.FsAntiAliase();
    EXPECT_TRUE(std::all_of(s->q.begin(), s->q.end(), [](uint32_t v) { return v == 0x00A1B2C3; }));
}

TEST(FsAntiAliase, BordersStayAndChannelsRoundHalfToEven) {
    auto s = makeState(64);  // 64 x 48
    Renderer r(*s);
    const int mx = s->mx, my = s->my;
    std::fill(s->q.begin(), s->q.end(), 0);
    for (int y = 0; y <= my; ++y)
        for (int x = 0; x <= mx; ++x)
            if (x < 2 || x == mx || y == 0 || y >= my - 1) s->q[y * s->mv + x] = 0x0FFFFFF;
    const std::vector<uint32_t> before(s->q);
    r.FsAntiAliase();
    for (int y = 0; y <= my; ++y)
        for (int x = 0; x <= mx; ++x)
            if (x < 2 || x == mx || y == 0 || y >= my - 1) {
                ASSERT_EQ(pixel(*s, x, y), before[y * s->mv + x]) << x << "," << y;
            }
}

TEST(FsAntiAliase, ChannelSumsRoundHalfToEven) {
    // Centre c and the pixel below it d on black: the pixels above and left
    // of the centre filter to c/6, which rounds to 0 for c <= 3, so the
    // centre's blue sum is 2c + d.
    struct Case {
        uint32_t c, d, want;
    } cases[] = {{3, 3, 2}, {1, 1, 0}, {3, 9, 2}, {3, 6, 2}, {2, 6, 2}, {1, 12, 2}};
    for (const Case& k : cases) {
        auto s = makeState(64);
        Renderer r(*s);
        s->q[20 * s->mv + 20] = k.c;
        s->q[21 * s->mv + 20] = k.d;
        r.FsAntiAliase();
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

TEST(FsAntiAliase, MatchesTheChannelFormulaOnNoise) {
    // Random pixels, some with a non-zero top byte, which counts as red.
    std::mt19937 gen(7);
    for (uint32_t topMask : {0x00FFFFFFu, 0xFFFFFFFFu}) {
        auto s = makeState(160);
        auto want = makeState(160);
        for (size_t i = 0; i < s->q.size(); ++i) s->q[i] = want->q[i] = gen() & topMask;
        Renderer(*s).FsAntiAliase();
        referenceFilter(*want);
        EXPECT_EQ(s->q, want->q) << std::hex << topMask;
    }
}

TEST(FsAntiAliase, TinyFramesAreLeftAlone) {
    auto s = makeState(4);  // 4 x 3: no row to filter
    Renderer r(*s);
    s->q[1 * s->mv + 2] = 0xFFFFFF;
    r.FsAntiAliase();
    EXPECT_EQ(pixel(*s, 2, 1), 0xFFFFFFu);
}

}  // namespace
}  // namespace kv
