#pragma once
#include <cstdio>

#include "tools/sound/sound_file.h"

namespace gen {

// Samples of a headerless file of 16-bit signed little-endian values (a
// final odd byte is ignored), counted at kRawRate per second for part.
Sound readRawSound(std::FILE* f, const std::string& path, const SoundPart& part,
                   int64_t maxSamples);

}  // namespace gen
