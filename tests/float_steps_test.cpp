#include "raster/float_steps.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <random>

namespace kv {
namespace {

float oneByOne(float z, float s, int64_t n) {
    for (int64_t i = 0; i < n; ++i) z = z + s;
    return z;
}

uint32_t bits(float f) {
    uint32_t b;
    std::memcpy(&b, &f, 4);
    return b;
}

void expectSame(float z, float s, int64_t n) {
    const float want = oneByOne(z, s, n), got = repeatAdd(z, s, n);
    if (std::isnan(want))
        EXPECT_TRUE(std::isnan(got)) << z << " + " << s << " x" << n;
    else
        EXPECT_EQ(bits(got), bits(want))
            << z << " + " << s << " x" << n << ": " << got << " vs " << want;
}

TEST(RepeatAdd, MatchesAdditionsOneByOne) {
    struct Case {
        float z, s;
        int64_t n;
    };
    const float u100 = std::ldexp(1.0f, -17);  // spacing of singles in [64, 128)
    const Case cases[] = {
        {100.0f, 0.1f, 100000},         // crosses several bands
        {100.0f, -0.37f, 1000},         // through zero into negatives
        {1.0f, 1e-9f, 5000000},         // too small to move: stays
        {32768.0f, 1e-3f, 100000},      // stays on a band's lower edge
        {100.0f, 2.5f * u100, 300000},  // half-way steps round to even
        {100.0f, 3.5f * u100, 300000},
        {100.0f + u100, 3.5f * u100, 300000},
        {-100.0f, 2.5f * u100, 300000},
        {100.0f, -1.5f * u100, 300000},
        {100.0f, 0.5f * u100, 300000},
        {100.0f + u100, -0.5f * u100, 300000},
        {0.0f, FLT_MIN / 4, 100000},  // through the subnormals
        {-FLT_MIN, 3 * FLT_TRUE_MIN, 5000000},
        {3e38f, 1e37f, 100},   // into infinity
        {1.0f, 1e6f, 100000},  // step far larger than the start
        {-0.0f, 0.0f, 3},      // -0 + 0 gives +0
        {5.0f, NAN, 2},
        {INFINITY, -1.0f, 4},
        {7.0f, 0.25f, 0},
    };
    for (const Case& c : cases) expectSame(c.z, c.s, c.n);
}

TEST(RepeatAdd, MatchesAdditionsOnRandomDepths) {
    std::mt19937 gen(12345);
    std::uniform_real_distribution<float> z(-3000.0f, 3000.0f);
    std::uniform_real_distribution<float> s(-0.5f, 0.5f);
    std::uniform_int_distribution<int> exp(-30, 4);
    std::uniform_int_distribution<int64_t> n(0, 200000);
    for (int i = 0; i < 400; ++i) expectSame(z(gen), std::ldexp(s(gen), exp(gen)), n(gen));
}

TEST(RepeatAdd, HugeCountsFinishQuickly) {
    // A billion additions of a small step: the value walks up band by band
    // until the step is below half the spacing of singles there.
    EXPECT_EQ(repeatAdd(1.0f, 1e-3f, 1000000000), 32768.0f);
    expectSame(-1e6f, 0.75f, 50000000);
}

TEST(ToSingle, OutOfRangeBecomesInfinity) {
    EXPECT_EQ(toSingle(1e300), INFINITY);
    EXPECT_EQ(toSingle(-1e300), -INFINITY);
    EXPECT_EQ(toSingle(2147483648.0), 2147483648.0f);
    EXPECT_TRUE(std::isnan(toSingle(NAN)));
}

}  // namespace
}  // namespace kv
