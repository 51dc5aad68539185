#include "base/rounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace kv {
namespace {

// The rounding gives the library's value bit for bit: ties to even, on both
// sides of zero (the sign of a zero kept), up to and past 2^52, and for
// infinities and NaN.
TEST(Rounding, MatchesTheLibrary) {
    const double values[] = {0.5,
                             1.5,
                             2.5,
                             -0.5,
                             -1.5,
                             -2.5,
                             0.49999999999999994,
                             3.0,
                             -7.25,
                             65535.5,
                             -131071.5,
                             2251799813685247.5,
                             2251799813685249.0,
                             4503599627370495.5,
                             4503599627370496.0,
                             4503599627370497.0,
                             -4503599627370495.5,
                             1e300,
                             -1e300,
                             -0.0,
                             -0.25,
                             0.25,
                             5e-324,
                             -5e-324,
                             HUGE_VAL,
                             -HUGE_VAL};
    const auto same = [](double a, double b) {
        return std::signbit(a) == std::signbit(b) && (a == b || (std::isnan(a) && std::isnan(b)));
    };
    for (double v : values) EXPECT_TRUE(same(roundEven(v), std::nearbyint(v))) << v;
    EXPECT_TRUE(std::isnan(roundEven(std::nan(""))));
    std::mt19937_64 rng(3);
    std::uniform_real_distribution<double> d(-1e7, 1e7);
    for (int i = 0; i < 100000; ++i) {
        const double v = d(rng) / 64;  // many exact halves and quarters
        ASSERT_TRUE(same(roundEven(v), std::nearbyint(v))) << v;
    }
}

}  // namespace
}  // namespace kv
