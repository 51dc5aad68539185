#include <gtest/gtest.h>

#include "fill_fixture.h"

namespace kv {
namespace {

using test::pixel;

using SweepFill = test::FillFixture;
constexpr uint32_t kUnset = test::FillFixture::kUnset;

TEST_F(SweepFill, SquareFillsExactlyItsInnerPixels) {
    sweepFill(frame(), {10, 10, 109, 10, 10, 109, 109, 109}, *t, s->eQuality);
    expectWrittenExactly(10, 10, 108, 108);
    EXPECT_EQ(pixel(*s, 10, 10), (*t)[2][2]);  // the second sample of the second line wins
}

TEST_F(SweepFill, CoincidentCornersDrawOnePixelWithTheFirstTexel) {
    (*t)[0][0] = 0x123456;
    sweepFill(frame(), {50, 60, 50, 60, 50, 60, 50, 60}, *t, s->eQuality);
    EXPECT_EQ(written(), 1);
    EXPECT_EQ(pixel(*s, 50, 60), 0x123456u);
}

TEST_F(SweepFill, RejectionAndOffFrameSweeps) {
    sweepFill(frame(), {-50, -50, -10, -50, -50, -10, -10, -10}, *t,
              s->eQuality);  // no coordinate in range
    sweepFill(frame(), {-50, 100, -10, 100, -50, 140, -10, 140}, *t,
              s->eQuality);  // y in range, x never
    EXPECT_EQ(written(), 0);
}

TEST_F(SweepFill, LitVariantScalesChannelsWithTiesToEven) {
    texture& one = *t;
    one.fill(0x00FF8001);
    sweepFillLit(frame(), {5, 5, 5, 5, 5, 5, 5, 5}, one, s->eQuality, 0.5);
    EXPECT_EQ(pixel(*s, 5, 5), 0x00804000u);
    sweepFillLit(frame(), {6, 6, 6, 6, 6, 6, 6, 6}, one, s->eQuality, 1.0);
    EXPECT_EQ(pixel(*s, 6, 6), 0x00FF8001u);
}

TEST_F(SweepFill, MirroredCornersMirrorTheTexture) {
    sweepFill(frame(), {10, 10, 109, 10, 10, 109, 109, 109}, *t, s->eQuality);
    const std::vector<uint32_t> straight(s->q.begin(), s->q.begin() + 640 * 480);
    std::fill(s->q.begin(), s->q.end(), kUnset);
    sweepFill(frame(), {109, 10, 10, 10, 109, 109, 10, 109}, *t, s->eQuality);
    // The left side now runs down column 109: its first texel column is u = 0.
    EXPECT_EQ(pixel(*s, 108, 50) >> 8, 2u);
    EXPECT_EQ(straight[50 * 640 + 10] >> 8, 2u);
}

TEST_F(SweepFill, FarCornersAreSkippedAndHugeOnesStayBounded) {
    sweepFill(frame(), {-40000, 10, 100, 10, 10, 100, 100, 100}, *t,
              s->eQuality);  // beyond the 16.16 range
    EXPECT_EQ(written(), 0);
    // Within range but tens of thousands of pixels long: only the on-frame
    // samples are visited, and the whole frame gets covered.
    sweepFill(frame(), {-30000, -30000, 30000, -30000, -30000, 30000, 30000, 200}, *t, s->eQuality);
    EXPECT_EQ(written(), 640 * 480);
}

}  // namespace
}  // namespace kv
