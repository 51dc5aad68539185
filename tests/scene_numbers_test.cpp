#include <gtest/gtest.h>

#include <clocale>
#include <cmath>

#include "scene/scene_numbers.h"

namespace kv {
namespace {

TEST(SceneNumbers, RealsInTheFilesSyntax) {
    struct Case { const char* text; double value; } good[] = {
        {"0", 0},       {"-4.000", -4},  {"+2.5", 2.5},    {".5", 0.5},
        {"1.", 1},      {"1e3", 1000},   {"1E+03", 1000},  {"-2.5e-1", -0.25},
        {"1.e2", 100},  {"007", 7},      {"1e-400", 0},    {"102.000", 102},
    };
    for (const auto& c : good) {
        double v = -99;
        EXPECT_TRUE(parseSceneReal(c.text, v)) << c.text;
        EXPECT_EQ(v, c.value) << c.text;
    }
    for (const char* bad : {"", ".", "-", "+", "1,5", "1.2.3", "e5", "1e", "1e+", "0x10",
                            "$10", "inf", "nan", "1e400", "-1e309", "12-3", "1 2"}) {
        double v = 0;
        EXPECT_FALSE(parseSceneReal(bad, v)) << bad;
    }
}

TEST(SceneNumbers, RealsIgnoreTheLocale) {
    const char* old = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    double v = 0;
    EXPECT_TRUE(parseSceneReal("1.5", v));
    EXPECT_EQ(v, 1.5);
    EXPECT_FALSE(parseSceneReal("1,5", v));
    if (old) std::setlocale(LC_NUMERIC, "C");
}

TEST(SceneNumbers, IntegersStopAtTheFirstStrayCharacter) {
    struct Case { const char* text; int32_t value; bool complete; } cases[] = {
        {"12", 12, true},     {"  7", 7, true},     {"7 ", 7, false},   {"12x", 12, false},
        {"$FF", 255, true},   {"$ff", 255, true},   {"-$10", -16, true}, {"+3", 3, true},
        {"", 0, false},       {"x", 0, false},      {"$", 0, false},     {"-", 0, false},
        {"2147483647", 2147483647, true},           {"-2147483648", INT32_MIN, true},
        {"2147483648", 214748364, false},           {"1F", 1, false},
    };
    for (const auto& c : cases) {
        int32_t v = -1;
        EXPECT_EQ(parseSceneInteger(c.text, v), c.complete) << c.text;
        EXPECT_EQ(v, c.value) << c.text;
    }
}

}  // namespace
}  // namespace kv
