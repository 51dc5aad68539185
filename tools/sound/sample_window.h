#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "tools/common/tool_error.h"

namespace gen {

// Samples per second of a raw file, which records no rate of its own.
inline constexpr int kRawRate = 44100;

// The part of a sound to use, in seconds: from start on, for length
// seconds, or to the end when no length is given.
struct SoundPart {
    double start = 0;
    std::optional<double> length;
};

// The samples a part covers.
struct SampleWindow {
    int64_t first = 0;       // the part's first sample
    int64_t available = 0;   // samples in the part: length's worth, or fewer where the sound ends
    int64_t used = 0;        // the first of them, at most maxSamples
    bool endsEarly = false;  // the sound ends before the part's Length is over
};

// A Length above 0 that rounds to no sample at the sound's rate; the text
// is the window's, `shortest` the Length that gives one sample.
class LengthWithoutSample : public ToolError {
public:
    LengthWithoutSample(double length, int rate);
    const std::string shortest;  // "more than 1.13379e-05 seconds at 44100 samples a second"
};

// The window of samples of part in a sound of total samples at rate per
// second: first = start x rate, the count = length x rate, both rounded to
// the nearest sample (halves to the even one); the part ends with the sound
// at the latest, and at most maxSamples of it are used, from its first
// sample on. A start after 0 that lies at or beyond the sound's end is
// refused (ToolError) rather than giving no samples, and so is a length
// that rounds to no sample (LengthWithoutSample).
SampleWindow sampleWindow(const SoundPart& part, int rate, int64_t total, int64_t maxSamples);

// Seconds as the messages give them: "1 second", "0.5 seconds", at six
// significant digits.
std::string secondsText(double seconds);

// Seconds as typed: a real number (parseReal), 0 or more for a start and
// more than 0 for a length; empty for anything else.
std::optional<double> parseStart(const std::string& text);
std::optional<double> parseLength(const std::string& text);

// The part of the typed Start and Length; an empty text leaves its default
// (from 0, to the end). Throws ToolError for texts that are no seconds.
SoundPart soundPartOf(const std::string& start, const std::string& length);

}  // namespace gen
