#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace gen {

// Samples of a headerless file of 16-bit signed little-endian values; a
// final odd byte is ignored.
struct Sound {
    std::vector<int16_t> samples;  // the first ones, up to the limit asked for
    int64_t inFile = 0;            // how many the file holds
};

// Reads at most maxSamples samples of the file; throws ToolError naming the
// file when it cannot be opened or read.
Sound readSound(const std::string& path, int64_t maxSamples);

}  // namespace gen
