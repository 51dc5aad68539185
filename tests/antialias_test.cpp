#include <gtest/gtest.h>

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
    EXPECT_EQ(pixel(*s, 10, 9), 0x2A2A2Au);   // 255/6 = 42.5 -> 42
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
            if (x < 2 || x == mx || y == 0 || y >= my - 1)
                ASSERT_EQ(pixel(*s, x, y), before[y * s->mv + x]) << x << "," << y;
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

TEST(FsAntiAliase, TinyFramesAreLeftAlone) {
    auto s = makeState(4);  // 4 x 3: no row to filter
    Renderer r(*s);
    s->q[1 * s->mv + 2] = 0xFFFFFF;
    r.FsAntiAliase();
    EXPECT_EQ(pixel(*s, 2, 1), 0xFFFFFFu);
}

}  // namespace
}  // namespace kv
