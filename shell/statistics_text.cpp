/*
 * Formats the render counters as the lines of the statistics window. clockTime splits the elapsed
 * days into hours, minutes, seconds and milliseconds, and statisticsLines uses that one reading
 * both for the displayed time and, put together again as seconds, as the divisor of the frame
 * rate.
 */
#include "shell/statistics_text.h"

#include <cmath>
#include <cstdlib>

#include "base/rounding.h"
#include "shell/fixed_text.h"

namespace kv {

namespace {

constexpr int64_t kMsPerDay = 86400000;

std::string rightAligned(std::string text, size_t width) {
    return text.size() < width ? std::string(width - text.size(), ' ') + text : text;
}

std::string twoDigits(int64_t v) {
    const std::string digits = std::to_string(v);
    return v < 10 ? std::string(1, '0').append(digits) : digits;
}

// The elapsed time as a clock reading within one day.
struct ClockTime {
    int64_t h = 0, m = 0, s = 0, ms = 0;
};

ClockTime clockTime(double days) {
    const double total = roundEven(days * kMsPerDay);
    // Beyond any clock's range the reading only needs to stay defined.
    const int64_t ms = std::isfinite(total) && std::fabs(total) < 9e18
                           ? std::llabs(static_cast<int64_t>(total))
                           : 0;
    // Whole days are dropped: 1.5 days read as 12:00:00.
    const int64_t inDay = ms % kMsPerDay;
    ClockTime t;
    t.h = inDay / 3600000;
    // For 3725000 ms the hours are 1, the minutes 62 % 60 = 2 and the seconds 3725 % 60 = 5.
    t.m = inDay / 60000 % 60;
    t.s = inDay / 1000 % 60;
    t.ms = inDay % 1000;
    // Keeps the divisor of the frame rate above zero, as for an elapsed time of 0.
    if (t.ms == 0 && t.s == 0) t.s = 1;
    return t;
}

}  // namespace

std::vector<std::string> statisticsLines(const StatisticsInput& in) {
    const ClockTime t = clockTime(in.elapsedDays);
    // The milliseconds count here although the displayed time omits them: 90 frames in 1.5 s give
    // 60.0.
    const double secs = t.ms * 0.001 + t.s + t.m * 60 + t.h * 3600;
    return {
        "cpu_MHz     = " + rightAligned(fixedText(in.cpuHz * 0.000001, 2), 7),
        "rActiveTime = " + twoDigits(t.h) + ":" + twoDigits(t.m) + ":" + twoDigits(t.s),
        "rFrames     = " + std::to_string(in.frames),
        "rFPS        = " + rightAligned(fixedText(in.frames / secs, 1), 4),
        "",
        "pScreenWidth  = " + std::to_string(in.width),
        "pScreenHeight = " + std::to_string(in.height),
        "pPolygons     = " + std::to_string(in.polygons),
        "pTextures     = " + std::to_string(in.textures),
    };
}

}  // namespace kv
