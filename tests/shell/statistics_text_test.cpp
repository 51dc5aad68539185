/*
 * Pins down the statistics memo as exact text, including its order and padding. One test compares
 * all the lines for a typical input; the others run tables of cases against single lines picked by
 * index, so they depend on the order the first one fixes.
 */
#include "shell/statistics_text.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

// Elapsed time is handed over in days, so this turns seconds into the unit the input wants.
constexpr double kSecond = 1.0 / 86400;

// 1300 frames in 65.25 seconds are 19.92 a second, shown as 19.9, while the clock time drops the
// quarter second.
TEST(StatisticsText, TheWholeMemo) {
    StatisticsInput in;
    in.cpuHz = 1000000000;
    in.elapsedDays = 65.25 * kSecond;
    in.frames = 1300;
    in.width = 435;
    in.height = 326;
    in.polygons = 6;
    in.textures = 1;
    EXPECT_EQ(statisticsLines(in), (std::vector<std::string>{
                                       "cpu_MHz     = 1000.00",
                                       "rActiveTime = 00:01:05",
                                       "rFrames     = 1300",
                                       "rFPS        = 19.9",
                                       "",
                                       "pScreenWidth  = 435",
                                       "pScreenHeight = 326",
                                       "pPolygons     = 6",
                                       "pTextures     = 1",
                                   }));
}

// A seconds part of zero counts as one, so a tiny elapsed time gives 7 / 1 = 7.0 and not a huge
// rate. Otherwise the rate keeps the fraction that the clock time drops: -3.5 shows as 3 seconds,
// but 7 / 3.5 = 2.0.
TEST(StatisticsText, ActiveTimeAndRate) {
    const struct {
        double seconds;
        int32_t frames;
        const char* time;
        const char* rate;
    } cases[] = {
        {0.0004, 7, "rActiveTime = 00:00:01", "rFPS        =  7.0"},  // right after Reset
        {120, 121, "rActiveTime = 00:02:01", "rFPS        =  1.0"},  // whole minutes count a second
        {3723.4, 37234, "rActiveTime = 01:02:03", "rFPS        = 10.0"},  // divides by 3723.4
        {1, 5, "rActiveTime = 00:00:01", "rFPS        =  5.0"},
        {1, 123, "rActiveTime = 00:00:01", "rFPS        = 123.0"},
        {10, 1234, "rActiveTime = 00:00:10", "rFPS        = 123.4"},
        {10, 0, "rActiveTime = 00:00:10", "rFPS        =  0.0"},
        {-3.5, 7, "rActiveTime = 00:00:03", "rFPS        =  2.0"},  // across midnight: its size
        {86400 + 2, 4, "rActiveTime = 00:00:02", "rFPS        =  2.0"},  // the part below a day
    };
    for (const auto& c : cases) {
        StatisticsInput in;
        in.elapsedDays = c.seconds * kSecond;
        in.frames = c.frames;
        const auto lines = statisticsLines(in);
        EXPECT_EQ(lines[1], c.time) << c.seconds;
        EXPECT_EQ(lines[3], c.rate) << c.seconds;
    }
}

// The number is padded to seven characters and grows past that when it must, as 12345.68 does.
// Rounding may carry into the whole part: 2999.999999 becomes 3000.00.
TEST(StatisticsText, ClockInMegahertz) {
    const struct {
        double hz;
        const char* line;
    } cases[] = {
        {450270000, "cpu_MHz     =  450.27"},
        {2999999999, "cpu_MHz     = 3000.00"},
        {12345678901, "cpu_MHz     = 12345.68"},
        {0, "cpu_MHz     =    0.00"},
    };
    for (const auto& c : cases) {
        StatisticsInput in;
        in.cpuHz = c.hz;
        EXPECT_EQ(statisticsLines(in)[0], c.line);
    }
}

}  // namespace
}  // namespace kv
