/*
 * Turns a typed Start and Length into seconds, and seconds into a range of samples. soundPartOf
 * works without knowing the sound; sampleWindow needs its rate and total, so a Start past the end
 * or a Length too short for one sample is refused only there.
 */
#include "tools/sound/sample_window.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "files/scene_numbers.h"
#include "tools/common/tool_error.h"

namespace gen {

std::string secondsText(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", seconds);
    return std::string(text) + (std::string_view(text) == "1" ? " second" : " seconds");
}

namespace {

// The shortest Length that rounds to a sample: more than half a sample's time.
std::string shortestLength(int rate) {
    char text[32];
    // Exactly half a sample rounds to the even 0, hence "more than".
    std::snprintf(text, sizeof text, "%g", 0.5 / rate);
    return std::string("more than ") + text + " seconds at " + std::to_string(rate) +
           " samples a second";
}

}  // namespace

// The limit is also kept apart from the message, so the command line can put it in a sentence of
// its own.
LengthWithoutSample::LengthWithoutSample(double length, int rate)
    : ToolError("The Length of " + secondsText(length) +
                " holds no sample of the sound: it must be " + shortestLength(rate) + "."),
      shortest(shortestLength(rate)) {}

SampleWindow sampleWindow(const SoundPart& part, int rate, int64_t total, int64_t maxSamples) {
    const double first = std::nearbyint(part.start * rate);
    // The rounded sample counts: in 10 samples at 10 per second, a Start of 0.96 gives 10 and is
    // refused. A Start of 0 passes even for an empty sound. The comparison precedes the cast, so a
    // huge Start is never converted.
    if (part.start > 0 && !(first < static_cast<double>(total)))
        throw ToolError("The Start of " + secondsText(part.start) +
                        " lies beyond the end of the sound, which lasts " +
                        secondsText(static_cast<double>(total) / rate) + ".");
    SampleWindow w;
    w.first = static_cast<int64_t>(first);
    w.available = total - w.first;
    if (part.length) {
        const double count = std::nearbyint(*part.length * rate);
        if (!(count >= 1)) throw LengthWithoutSample(*part.length, rate);
        if (count < static_cast<double>(w.available))
            w.available = static_cast<int64_t>(count);
        else
            w.endsEarly = count > static_cast<double>(w.available);
    }
    // available keeps the uncapped count, so 12000 samples under a limit of 10000 still show that
    // the part was cut.
    w.used = std::min(w.available, maxSamples);
    return w;
}

std::optional<double> parseStart(const std::string& text) {
    const auto v = kv::parseTypedReal(text);
    // Written as a negated comparison so that a NaN is refused too.
    if (!v || !(*v >= 0)) return std::nullopt;
    return *v == 0 ? 0.0 : *v;  // no negative zero
}

std::optional<double> parseLength(const std::string& text) {
    const auto v = kv::parseTypedReal(text);
    if (!v || !(*v > 0)) return std::nullopt;
    return v;
}

SoundPart soundPartOf(const std::string& start, const std::string& length) {
    SoundPart part;
    if (!start.empty()) {
        const auto v = parseStart(start);
        if (!v)
            throw ToolError("The Start must be a number of seconds, 0 or more, not '" + start +
                            "'.");
        part.start = *v;
    }
    if (!length.empty()) {
        part.length = parseLength(length);
        if (!part.length)
            throw ToolError("The Length must be a number of seconds above 0, not '" + length +
                            "'.");
    }
    return part;
}

}  // namespace gen
