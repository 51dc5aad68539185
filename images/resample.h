#pragma once
#include <cstdint>

#include "images/load_reporter.h"
#include "render/types.h"

namespace kv {

// Replaces a by a copy resampled to wx x wy. A source wider than wx is
// reduced by averaging boxes of source pixels; otherwise each result pixel
// is interpolated bilinearly between its four nearest source pixels. The
// width alone picks the method. Each byte lane (bits 16-23, 8-15, 0-7) is
// worked on its own, so platform colours and frame pixels both work. Every
// eighth result row sets the progress position to j / wy x 100.
// The old pixel block is dropped here; anyone else sharing it keeps it.
// An empty source, a size below 1 x 1 or a result above the picture size
// bound leaves a unchanged.
void ResizeRI(TRawImage& a, int32_t wx, int32_t wy, LoadReporter& rep = silentReporter());

}  // namespace kv
