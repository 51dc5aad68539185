#pragma once
#include <cstdint>

#include "raster/sweep_walk.h"

namespace kv {

// The sample walk of the plain and lit sweep fills, sixteen samples at a
// time with AVX-512 (hand-written: the compiler cannot know that a run of
// samples on one row may be stored as one block, which is where the speed
// comes from). Each writes exactly what walkSamples with the fill's colour
// writes: the texel of every sample, in order, the last sample on a pixel
// winning. Call them only when sweepPathOffered(SweepPath::Avx512).
void walkPlainAvx512(const SampleRun& r, uint32_t mv, uint32_t* frame);
// With each channel scaled by lum and rounded ties to even; every product
// must fit 32 bits (|lum| <= 8e6, as LitColour::quick() tells).
void walkLitAvx512(const SampleRun& r, uint32_t mv, uint32_t* frame, double lum);

// Runs shorter than this take the scalar walk: the vector set-up costs more
// than it saves there.
inline constexpr int64_t kVectorRunMin = 8;

}  // namespace kv
