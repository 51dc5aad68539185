// The generators' fixed notation against the standard library's, which
// rounds the exact binary value correctly (an exact half to the even
// neighbour) as printf does. The scene files were written with the
// library's text before, so every value must come out byte for byte the
// same.
#include "tools/common/fixed_format.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <stdexcept>
#include <vector>

#include "tools/sound/ribbon.h"

namespace gen {
namespace {

constexpr int kMaxDecimals = 9;

template <class T>
std::string libraryText(T v, int decimals, int width) {
    std::vector<char> buf(6000);
    const auto res =
        std::to_chars(buf.data(), buf.data() + buf.size(), v, std::chars_format::fixed, decimals);
    EXPECT_EQ(res.ec, std::errc()) << v;
    std::string text(buf.data(), res.ptr);
    if (static_cast<int>(text.size()) < width)
        text.insert(0, static_cast<size_t>(width) - text.size(), ' ');
    return text;
}

template <class T>
std::string ourText(T v, int decimals, int width) {
    std::string text = "kept|";
    appendFixed(text, v, decimals, width);
    EXPECT_EQ(text.substr(0, 5), "kept|") << "appendFixed changed what was there";
    return text.substr(5);
}

// Compares every value at every number of decimals, with and without a
// field; answers how many differed so one failure does not print millions.
template <class T>
int mismatches(const std::vector<T>& values) {
    int bad = 0;
    for (T v : values)
        for (int decimals = 0; decimals <= kMaxDecimals; ++decimals)
            for (int width : {0, 10}) {
                const std::string ours = ourText(v, decimals, width),
                                  theirs = libraryText(v, decimals, width);
                if (ours != theirs && ++bad <= 10)
                    ADD_FAILURE() << "decimals " << decimals << " width " << width << ": '" << ours
                                  << "' not '" << theirs << "'";
            }
    return bad;
}

// Odd multiples of 2^-m: each is an exact half at m - 1 decimals, the
// ties that must go to the even neighbour, positive and negative.
template <class T>
std::vector<T> exactHalves() {
    std::vector<T> values;
    for (int m = 1; m <= kMaxDecimals + 2; ++m)
        for (int n = -4001; n <= 4001; n += 2) values.push_back(std::ldexp(static_cast<T>(n), -m));
    return values;
}

// Zeros of both signs, values that round to zero, the smallest and
// largest values, infinities and NaN, and neighbours of the largest values
// whose scaled text still fits in 64 bits.
template <class T>
std::vector<T> edgeValues() {
    using L = std::numeric_limits<T>;
    std::vector<T> values = {
        T(0),           -T(0),          T(0.0004),     T(-0.0004),      T(0.0005),
        T(-0.0005),     T(1.0005),      T(-1.0005),    L::denorm_min(), -L::denorm_min(),
        L::min(),       -L::min(),      L::max(),      -L::max(),       L::infinity(),
        -L::infinity(), L::quiet_NaN(), T(99999.9995), T(-9999.9995)};
    for (int decimals = 0; decimals <= kMaxDecimals; ++decimals) {
        const T limit = std::ldexp(T(1), 64) / std::pow(T(10), T(decimals));
        T below = limit;
        for (int step = 0; step < 4; ++step) {
            below = std::nextafter(below, T(0));
            values.insert(values.end(), {below, -below});
        }
        values.push_back(std::nextafter(limit, L::infinity()));
    }
    return values;
}

TEST(FixedNotation, ExactHalvesGoToTheEvenNeighbourAsTheLibraryDoes) {
    EXPECT_EQ(mismatches(exactHalves<double>()), 0);
    EXPECT_EQ(mismatches(exactHalves<long double>()), 0);
    EXPECT_EQ(fixedField(0.0625, 3), "0.062");
    EXPECT_EQ(fixedField(-0.1875, 3), "-0.188");
    EXPECT_EQ(fixedField(2.5, 0), "2");
}

TEST(FixedNotation, EdgesZerosAndNonFiniteValuesAsTheLibraryWritesThem) {
    EXPECT_EQ(mismatches(edgeValues<double>()), 0);
    EXPECT_EQ(mismatches(edgeValues<long double>()), 0);
}

// Doubles of every exponent and sign from random bit patterns, and values
// such as the relief's heights: a magnitude times a grey level.
TEST(FixedNotation, RandomDoublesAsTheLibraryWritesThem) {
    std::mt19937_64 bits(12345);
    std::vector<double> values;
    for (int i = 0; i < 3000; ++i) values.push_back(std::bit_cast<double>(bits()));
    std::uniform_real_distribution<double> magnitude(-40.0, 40.0);
    for (int i = 0; i < 3000; ++i)
        values.push_back(magnitude(bits) * static_cast<int>(bits() % 256));
    EXPECT_EQ(mismatches(values), 0);
}

// Long doubles with random 64-bit significands over a wide range of
// exponents, and every sound sample's height at a range of scales.
TEST(FixedNotation, RandomLongDoublesAndSampleHeightsAsTheLibraryWritesThem) {
    std::mt19937_64 bits(678);
    std::vector<long double> values;
    for (int i = 0; i < 3000; ++i) {
        const auto significand = static_cast<long double>(bits() | (uint64_t{1} << 63));
        const int exponent = static_cast<int>(bits() % 200) - 160;
        values.push_back((i % 2 ? -1 : 1) * std::ldexp(significand, exponent));
    }
    EXPECT_EQ(mismatches(values), 0);

    int bad = 0;
    for (int32_t scale : {1, -1, 3, 100, -100, 1000, 32000, INT32_MAX, INT32_MIN})
        for (int sample = INT16_MIN; sample <= INT16_MAX; ++sample) {
            const long double y =
                static_cast<long double>(sample) * 3.125e-5L * static_cast<long double>(scale);
            const std::string ours = sampleHeight(sample, scale);
            if (ours != libraryText(y, 2, 0) && ++bad <= 10)
                ADD_FAILURE() << sample << " x " << scale << ": " << ours;
        }
    EXPECT_EQ(bad, 0);
}

TEST(FixedNotation, DecimalsOutsideZeroToNineAreRefused) {
    std::string text;
    EXPECT_THROW(appendFixed(text, 1.0, -1), std::invalid_argument);
    EXPECT_THROW(appendFixed(text, 1.0L, 10), std::invalid_argument);
    EXPECT_EQ(text, "");
}

}  // namespace
}  // namespace gen
