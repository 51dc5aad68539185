#pragma once
#include <cstdint>

namespace gen {

// One 16-bit sample from a frame of channels decoded at full scale -1 to 1
// (a 16-bit value v decodes as v / 32768): the channels' mean times 32768,
// rounded to the nearest integer (halves to the even one) and clipped to
// -32768..32767; a value that is no number counts as 0. So a 16-bit mono
// sound keeps its values exactly, as a raw file holds them, and 100 with
// 201 in two channels gives 150, -3 with 0 gives -2.
int16_t mixToSample(const double* frame, int channels);

}  // namespace gen
