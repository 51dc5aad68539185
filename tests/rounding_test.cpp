#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "render/rounding.h"

namespace kv {
namespace {

// The quick rounding gives the library's value: ties to even, on both
// sides of zero, up to and past the range of its shortcut.
TEST(Rounding, QuickRoundingMatchesTheLibrary) {
    const double values[] = {0.5,  1.5,  2.5,  -0.5, -1.5, -2.5,  0.49999999999999994,
                             3.0,  -7.25, 65535.5, -131071.5, 2251799813685247.5,
                             2251799813685249.0, 4503599627370497.0, 1e300, -1e300};
    for (double v : values) EXPECT_EQ(roundEvenQuick(v), std::nearbyint(v)) << v;
    std::mt19937_64 rng(3);
    std::uniform_real_distribution<double> d(-1e7, 1e7);
    for (int i = 0; i < 100000; ++i) {
        const double v = d(rng) / 64;  // many exact halves and quarters
        ASSERT_EQ(roundEvenQuick(v), std::nearbyint(v)) << v;
    }
}

}  // namespace
}  // namespace kv
