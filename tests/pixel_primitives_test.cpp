#include <gtest/gtest.h>

#include "raster/pixel.h"
#include "test_support.h"

namespace kv {
namespace {

TEST(PixelPrimitives, DrawIsBoundsTested) {
    auto s = test::makeState();
    const DrawTarget t = test::wholeFrame(*s);
    t.draw(639, 479, 0xABCDEF);
    EXPECT_EQ(test::pixel(*s, 639, 479), 0xABCDEFu);
    t.draw(640, 0, 0x111111);
    EXPECT_EQ(test::pixel(*s, 0, 1), 0u);
    t.draw(static_cast<uint32_t>(0xFFFF8000) >> 16, 5, 0x222222);
    t.draw(5, 480, 0x333333);
    const DrawTarget band{s->q.data(), s->ZB.data(), s->mv, s->mx, s->my, 10, 20};
    band.draw(5, 9, 0x444444);
    band.draw(5, 21, 0x444444);
    band.draw(5, 20, 0x555555);
    EXPECT_EQ(test::pixel(*s, 5, 20), 0x555555u);
    s->q[20 * 640 + 5] = 0;
    s->q[479 * 640 + 639] = 0;
    EXPECT_TRUE(std::all_of(s->q.begin(), s->q.end(), [](uint32_t v) { return v == 0; }));
}

TEST(PixelPrimitives, DepthReadRefusesTheLastColumnAndRow) {
    auto s = test::makeState();
    Renderer r(*s);
    r.clrzbuff(640 * 480);
    const DrawTarget t = test::wholeFrame(*s);
    EXPECT_EQ(t.depthAt(639, 0), -1.0f);
    EXPECT_EQ(t.depthAt(0, 479), -1.0f);
    EXPECT_EQ(t.depthAt(638, 478), 2147483648.0f);
    s->ZB[478 * 640 + 638] = 3.5f;
    EXPECT_EQ(t.depthAt(638, 478), 3.5f);
    r.clrzbuff(0);
    EXPECT_EQ(t.depthAt(638, 478), 3.5f);
}

TEST(PixelPrimitives, MasksPackAndSplitWithoutClamping) {
    EXPECT_EQ(makemask(0, 300, 0), 0x012C00u);
    int32_t r = 0, g = 0, b = 0;
    getmask(r, g, b, 0xFF123456);
    EXPECT_EQ(r, 0xFF12);
    EXPECT_EQ(g, 0x34);
    EXPECT_EQ(b, 0x56);
}

// A frame's rows lie in q top row first, as the display and the picture
// files take them: the frame here is its background, a frame-sized
// picture whose pixel (x, y) is y * 100 + x.
TEST(FrameLayout, RowsLieTopRowFirst) {
    auto s = test::makeState(8);  // 8 x 6
    TRawImage picture{8, 6, std::shared_ptr<uint32_t[]>(new uint32_t[48])};
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x) picture.P[y * 8 + x] = static_cast<uint32_t>(y * 100 + x);
    s->opMethod = kPictureBackground;
    s->opDType = kStretched;
    s->opBakpic.set(picture);
    Renderer r(*s);
    ASSERT_TRUE(r.drawFrame(48));
    EXPECT_EQ(s->q[0], 0u);  // top row, first in memory
    EXPECT_EQ(s->q[7], 7u);
    EXPECT_EQ(s->q[40], 500u);  // bottom row, last in memory
    EXPECT_EQ(s->q[47], 507u);
}

}  // namespace
}  // namespace kv
