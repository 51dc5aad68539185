#include <gtest/gtest.h>

#include "test_support.h"

namespace kv {
namespace {

TEST(PixelPrimitives, DrawAndReadAreBoundsTested) {
    auto s = test::makeState();
    Renderer r(*s);
    r.vdraw(639, 479, 0xABCDEF);
    EXPECT_EQ(test::pixel(*s, 639, 479), 0xABCDEFu);
    r.vdraw(640, 0, 0x111111);
    EXPECT_EQ(test::pixel(*s, 0, 1), 0u);
    r.vdraw(static_cast<uint16_t>(static_cast<uint32_t>(0xFFFF8000) >> 16), 5, 0x222222);
    s->q[479 * 640 + 639] = 0;
    EXPECT_TRUE(std::all_of(s->q.begin(), s->q.end(), [](uint32_t v) { return v == 0; }));
    s->q[479 * 640 + 639] = 0xABCDEF;
    s->q[0] = 7;
    EXPECT_EQ(r.vget(0, 0), 7u);
    EXPECT_EQ(r.vget(-1, 0), 0u);
    EXPECT_EQ(r.vget(0, 480), 0u);
    EXPECT_EQ(r.vget(639, 479), 0xABCDEFu);
}

TEST(PixelPrimitives, DepthReadRefusesTheLastColumnAndRow) {
    auto s = test::makeState();
    Renderer r(*s);
    r.clrzbuff(640 * 480);
    EXPECT_EQ(r.getz(639, 0), -1.0f);
    EXPECT_EQ(r.getz(0, 479), -1.0f);
    EXPECT_EQ(r.getz(638, 478), 2147483648.0f);
    s->ZB[478 * 640 + 638] = 3.5f;
    EXPECT_EQ(r.getz(638, 478), 3.5f);
    r.clrzbuff(0);
    EXPECT_EQ(r.getz(638, 478), 3.5f);
}

TEST(PixelPrimitives, MasksPackAndSplitWithoutClamping) {
    EXPECT_EQ(Renderer::makemask(0, 300, 0), 0x012C00u);
    int32_t r = 0, g = 0, b = 0;
    Renderer::getmask(r, g, b, 0xFF123456);
    EXPECT_EQ(r, 0xFF12);
    EXPECT_EQ(g, 0x34);
    EXPECT_EQ(b, 0x56);
}

TEST(FrameCopy, RowsLandBottomUp) {
    auto s = test::makeState(8);  // 8 x 6
    Renderer r(*s);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x) s->q[y * 8 + x] = static_cast<uint32_t>(y * 100 + x);
    std::vector<uint32_t> image(48, 0xFFFFFFFF);
    r.makeMove(image.data(), 48);
    EXPECT_EQ(image[40], 0u);  // top row, last in memory
    EXPECT_EQ(image[47], 7u);
    EXPECT_EQ(image[0], 500u);  // bottom row, first in memory
}

}  // namespace
}  // namespace kv
