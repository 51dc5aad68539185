#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tools/sound/sample_window.h"

namespace gen {

// The samples of the part of a sound that a ribbon is made of.
struct Sound {
    std::vector<int16_t> samples;  // the samples used
    int64_t inFile = 0;            // how many the file holds
    int64_t first = 0;             // where the part starts
    int64_t available = 0;         // how many the part holds
    bool endsEarly = false;        // the sound ends before the part's Length is over
};

// Reads at most maxSamples samples of the part of a sound file, a raw one
// (readRawSound) or one with a header (readCodedSound), as isCodedSound
// tells. Throws ToolError naming the file when it cannot be opened or read,
// and for a part that starts beyond the sound's end.
Sound readSound(const std::string& path, const SoundPart& part, int64_t maxSamples);

// Refuses a sound file that cannot be read, naming it and saying why.
[[noreturn]] void cannotReadSound(const std::string& path, const std::string& why);

}  // namespace gen
