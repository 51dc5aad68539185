/*
 * Checks how text turns into numbers under two readings. parseSceneReal and parseSceneInteger
 * store into an out parameter and return whether the text was accepted, while parseTypedReal and
 * parseTypedInteger return an optional that is empty on failure. Tables of texts and expected
 * results drive the checks, and the last test runs both readings over the same texts to fix where
 * they part.
 */
#include "files/scene_numbers.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>

namespace kv {
namespace {

TEST(SceneNumbers, RealsInTheFilesSyntax) {
    struct Case {
        const char* text;
        double value;
    } good[] = {
        {"0", 0},      {"-4.000", -4}, {"+2.5", 2.5},   {".5", 0.5},
        {"1.", 1},     {"1e3", 1000},  {"1E+03", 1000}, {"-2.5e-1", -0.25},
        {"1.e2", 100}, {"007", 7},     {"1e-400", 0},   {"102.000", 102},
    };
    for (const auto& c : good) {
        // Starts at a value no case expects, so a parse that returns true without storing anything
        // is caught, also for "1e-400", which underflows to an accepted 0.
        double v = -99;
        EXPECT_TRUE(parseSceneReal(c.text, v)) << c.text;
        EXPECT_EQ(v, c.value) << c.text;
    }
    // Too large is an error where too small is not: "1e400" and "-1e309" lie beyond the range of a
    // double.
    for (const char* bad : {"", ".", "-", "+", "1,5", "1.2.3", "e5", "1e", "1e+", "0x10", "$10",
                            "inf", "nan", "1e400", "-1e309", "12-3", "1 2"}) {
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
    // setlocale returns null when the locale is not installed; nothing has changed then, so there
    // is nothing to put back.
    if (old) std::setlocale(LC_NUMERIC, "C");
}

// A false result still stores what was read before the stop: "12x" gives 12, and "x" gives 0
// rather than leaving the -1 set below. A digit that would overflow counts as stray, so
// "2147483648" stops before its 8 and yields 214748364.
TEST(SceneNumbers, IntegersStopAtTheFirstStrayCharacter) {
    struct Case {
        const char* text;
        int32_t value;
        bool complete;
    } cases[] = {
        {"12", 12, true},
        {"  7", 7, true},
        {"7 ", 7, false},
        {"12x", 12, false},
        {"$FF", 255, true},
        {"$ff", 255, true},
        {"-$10", -16, true},
        {"+3", 3, true},
        {"", 0, false},
        {"x", 0, false},
        {"$", 0, false},
        {"-", 0, false},
        {"2147483647", 2147483647, true},
        {"-2147483648", INT32_MIN, true},
        {"2147483648", 214748364, false},
        {"1F", 1, false},
    };
    for (const auto& c : cases) {
        int32_t v = -1;
        EXPECT_EQ(parseSceneInteger(c.text, v), c.complete) << c.text;
        EXPECT_EQ(v, c.value) << c.text;
    }
}

TEST(TypedNumbers, RealsInTheFilesSyntaxAfterBlanks) {
    const std::pair<const char*, double> good[] = {
        {"0.4", 0.4}, {"  0.4", 0.4}, {"\t-2", -2},  {".5", 0.5},
        {"1.", 1},    {"+3", 3},      {"1e3", 1000}, {"-2E-2", -0.02},
    };
    for (const auto& [text, v] : good) {
        const auto parsed = parseTypedReal(text);
        ASSERT_TRUE(parsed) << text;
        EXPECT_EQ(*parsed, v) << text;
    }
    // Blanks are skipped in front only, so "0.4 " fails although "  0.4" passes.
    for (const char* bad : {"", " ", "0,4", "0.4 ", "1e", "e3", ".", "--1", "+-1", "0x10", "$10",
                            "1e999", "abc", "1.2.3"})
        EXPECT_FALSE(parseTypedReal(bad)) << bad;
}

TEST(TypedNumbers, IntegersDecimalOrDollarHexAfterBlanks) {
    const std::pair<const char*, int32_t> good[] = {
        {"5", 5},
        {"  5", 5},
        {"-5", -5},
        {"+7", 7},
        {"$1F", 31},
        {"-$10", -16},
        {"2147483647", INT32_MAX},
        {"-2147483648", INT32_MIN},
    };
    for (const auto& [text, v] : good) {
        const auto parsed = parseTypedInteger(text);
        ASSERT_TRUE(parsed) << text;
        EXPECT_EQ(*parsed, v) << text;
    }
    for (const char* bad :
         {"", " ", "5 ", "2147483648", "-2147483649", "1.0", "$", "-", "abc", "0x10", "$G", "1e3"})
        EXPECT_FALSE(parseTypedInteger(bad)) << bad;
    EXPECT_EQ(notValidInteger("abc"), "'abc' is not a valid integer value");
}

// The file's reading and a person's reading share the scanner: they part
// only on the blanks they skip and on a real too small to hold.
TEST(TypedNumbers, DifferFromTheFilesReadingOnlyInBlanksAndTinyReals) {
    // The literals are split after \x1a because a hex escape would otherwise take the 5 as a
    // further digit.
    struct Case {
        const char* text;
        bool file;
        int32_t fileValue;
        std::optional<int32_t> typed;
    } ints[] = {
        {"\x1a"
         "5",
         false, 0, 5},
        {" \x1a"
         "5",
         false, 0, 5},
        {"\t5", true, 5, 5},
        {"$fF", true, 255, 255},
        {"12x", false, 12, std::nullopt},
    };
    for (const auto& c : ints) {
        int32_t v = -1;
        EXPECT_EQ(parseSceneInteger(c.text, v), c.file) << c.text;
        EXPECT_EQ(v, c.fileValue) << c.text;
        EXPECT_EQ(parseTypedInteger(c.text), c.typed) << c.text;
    }
    double v = 1;
    EXPECT_TRUE(parseSceneReal("-1e-400", v));
    // A negative zero equals 0, so only signbit shows that the sign survived the underflow.
    EXPECT_TRUE(v == 0 && std::signbit(v));
    EXPECT_FALSE(parseTypedReal("-1e-400"));
    EXPECT_FALSE(parseSceneReal(" 1", v));
    EXPECT_EQ(parseTypedReal("\x1a"
                             "1"),
              1.0);
}

}  // namespace
}  // namespace kv
