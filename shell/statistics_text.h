#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace kv {

// What the statistics window shows.
struct StatisticsInput {
    double cpuHz = 0;        // time-stamp counter ticks per second
    double elapsedDays = 0;  // time of day now minus the start of counting
    int32_t frames = 0;      // br
    int width = 0, height = 0;
    int32_t polygons = 0, textures = 0;
};

// The statistics memo's lines: clock, active time, frames, rate, an empty
// line, frame size and scene size. Numbers use "." whatever the locale.
std::vector<std::string> statisticsLines(const StatisticsInput& in);

}  // namespace kv
