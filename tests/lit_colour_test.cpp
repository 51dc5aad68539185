/*
 * Checks that LitColour, built once from a brightness factor, scales each colour byte of a texel
 * to what roundSat gives for the product, over extreme and random factors.
 */
#include "raster/lit_colour.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace kv {
namespace {

// Each channel value i of a texel scaled by lum, as roundSat rounds it.
void expectChannelsRounded(double lum) {
    const LitColour lit(lum);
    for (uint32_t i = 0; i < 256; ++i) {
        // Unsigned, so a negative result wraps and the shifts below drop whatever passes bit 31.
        const auto want = static_cast<uint32_t>(roundSat(lum * i));
        ASSERT_EQ(lit(i), want) << lum << " blue " << i;
        ASSERT_EQ(lit(i << 8), want << 8) << lum << " green " << i;
        ASSERT_EQ(lit(i << 16), want << 16) << lum << " red " << i;
    }
}

TEST(LitColour, ChannelsRoundHalfToEvenLikeRoundSat) {
    for (double lum : {0.5, 1.0, 0.1, 0.999991, 0.100534, 1.5, 0.0, -0.5, -0.3, 8e6, -8e6, 8.5e6,
                       3e11, 1e13, 1e300, double(INFINITY), -double(INFINITY), double(NAN)})
        expectChannelsRounded(lum);
    // The fixed seed repeats the same factors on each run.
    std::mt19937 gen(3);
    std::uniform_real_distribution<double> d(0.1, 1.0);
    for (int k = 0; k < 2000; ++k) expectChannelsRounded(d(gen));
}

TEST(LitColour, TexelOfTheWorkedExample) {
    // Red 127.5 goes to 128 (0x80), green 128 to 64 (0x40), blue 0.5 to 0.
    EXPECT_EQ(LitColour(0.5)(0x00FF8001), 0x00804000u);
    EXPECT_EQ(LitColour(1.0)(0x00FF8001), 0x00FF8001u);
    // The top byte, 0x12, is kept too.
    EXPECT_EQ(PlainColour{}(0x12345678), 0x12345678u);
}

}  // namespace
}  // namespace kv
