#include <gtest/gtest.h>

#include "fill_fixture.h"

namespace kv {
namespace {

using test::pixel;

using SweepFill = test::FillFixture;
constexpr uint32_t kUnset = test::FillFixture::kUnset;

TEST_F(SweepFill, SquareFillsExactlyItsInnerPixels) {
    r.Dmt(10, 10, 109, 10, 10, 109, 109, 109, *t);
    expectWrittenExactly(10, 10, 108, 108);
    EXPECT_EQ(pixel(*s, 10, 10), (*t)[2][2]);  // the second sample of the second line wins
}

TEST_F(SweepFill, CoincidentCornersDrawOnePixelWithTheFirstTexel) {
    (*t)[0][0] = 0x123456;
    r.Dmt(50, 60, 50, 60, 50, 60, 50, 60, *t);
    EXPECT_EQ(written(), 1);
    EXPECT_EQ(pixel(*s, 50, 60), 0x123456u);
}

TEST_F(SweepFill, RejectionAndOffFrameSweeps) {
    r.Dmt(-50, -50, -10, -50, -50, -10, -10, -10, *t);  // no coordinate in range
    r.Dmt(-50, 100, -10, 100, -50, 140, -10, 140, *t);  // y in range, x never
    EXPECT_EQ(written(), 0);
}

TEST_F(SweepFill, LitVariantScalesChannelsWithTiesToEven) {
    texture& one = *t;
    one.fill(0x00FF8001);
    r.Dmtl(5, 5, 5, 5, 5, 5, 5, 5, one, 0.5);
    EXPECT_EQ(pixel(*s, 5, 5), 0x00804000u);
    r.Dmtl(6, 6, 6, 6, 6, 6, 6, 6, one, 1.0);
    EXPECT_EQ(pixel(*s, 6, 6), 0x00FF8001u);
}

TEST_F(SweepFill, MirroredCornersMirrorTheTexture) {
    r.Dmt(10, 10, 109, 10, 10, 109, 109, 109, *t);
    const std::vector<uint32_t> straight(s->q.begin(), s->q.begin() + 640 * 480);
    std::fill(s->q.begin(), s->q.end(), kUnset);
    r.Dmt(109, 10, 10, 10, 109, 109, 10, 109, *t);
    // The left side now runs down column 109: its first texel column is u = 0.
    EXPECT_EQ(pixel(*s, 108, 50) >> 8, 2u);
    EXPECT_EQ(straight[50 * 640 + 10] >> 8, 2u);
}

TEST_F(SweepFill, FarCornersAreSkippedAndHugeOnesStayBounded) {
    r.Dmt(-40000, 10, 100, 10, 10, 100, 100, 100, *t);  // beyond the 16.16 range
    EXPECT_EQ(written(), 0);
    // Within range but tens of thousands of pixels long: only the on-frame
    // samples are visited, and the whole frame gets covered.
    r.Dmt(-30000, -30000, 30000, -30000, -30000, 30000, 30000, 200, *t);
    EXPECT_EQ(written(), 640 * 480);
}

}  // namespace
}  // namespace kv
