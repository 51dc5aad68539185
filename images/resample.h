#pragma once
#include <atomic>
#include <cstdint>

#include "base/types.h"
#include "images/load_reporter.h"
#include "images/resample_source.h"

namespace kv {

// The picture a resampled to wx x wy. A source wider than wx is reduced
// by averaging boxes of source pixels; otherwise each result pixel is
// interpolated bilinearly between its four nearest source pixels. The
// width alone picks the method. Each byte lane (bits 16-23, 8-15, 0-7) is
// worked on its own, so platform colours and frame pixels both work. Every
// eighth result row sets the progress position to j / wy x 100. The work
// follows the result and the rows the source reads out (a source row is
// read once, runs of equal rows once together), not the size times the
// result. Once *stop is raised (stop may be null) the resample ends
// part-way and answers an empty picture; so does an empty source or a size
// below 1 x 1 or above the picture size bound.
TRawImage resampled(const ResampleSource& a, int32_t wx, int32_t wy,
                    LoadReporter& rep = silentReporter(), const std::atomic<bool>* stop = nullptr);

// Replaces a by its copy resampled as above and answers true; leaves a
// unchanged and answers false where resampled() gives an empty picture.
// The old pixel block is dropped here; anyone else sharing it keeps it.
bool ResizeRI(TRawImage& a, int32_t wx, int32_t wy, LoadReporter& rep = silentReporter(),
              const std::atomic<bool>* stop = nullptr);

}  // namespace kv
