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
// Every sample in one colour, its texel unread.
void walkSolidAvx512(const SampleRun& r, uint32_t mv, uint32_t* frame, uint32_t colour);

// The depth-tested walk's target and the depth of the run's first sample
// and its step (both finite), added one sample after another in single
// precision. The run's samples all lie on the frame of mx + 1 by my + 1
// pixels of row stride mv (more than mx); edges tells that the run may
// reach the last column or row, where the held depth reads -1.
struct DepthWalk {
    uint32_t* frame;
    float* depths;
    uint32_t mv, mx, my;
    float z, step;
    bool edges;
};
// The depth-tested sample walks of the plain and lit fills: each writes
// exactly what the scalar depth-tested walk writes, the colour and depth
// of every sample whose depth lies strictly below the depth held at its
// pixel, in order.
void walkDepthPlainAvx512(const SampleRun& r, const DepthWalk& d);
void walkDepthLitAvx512(const SampleRun& r, const DepthWalk& d, double lum);
void walkDepthSolidAvx512(const SampleRun& r, const DepthWalk& d, uint32_t colour);

// Runs shorter than this take the scalar walk: the vector set-up costs more
// than it saves there.
inline constexpr int64_t kVectorRunMin = 8;

}  // namespace kv
