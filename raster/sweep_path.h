#pragma once
#include <cstdint>

namespace kv {

// Which code walks the sweep fills' sample lines. The scalar walk runs
// everywhere; the AVX-512 walk (raster/vector_walk.h) writes the very same
// pixels, sixteen samples at a time, on a processor that offers it. The
// path is chosen once, at start-up, from what the processor offers; the
// environment variable KORVANE_SCALAR=1 keeps the scalar walk.
enum class SweepPath : int32_t { Scalar, Avx512 };

// The path the fills take now.
SweepPath sweepPath();
// Whether this processor can run path.
bool sweepPathOffered(SweepPath path);
// Takes path from now on (the tests compare the paths in one process); a
// path the processor does not offer leaves the choice as it is. Call it
// only while no fill runs.
bool setSweepPath(SweepPath path);

}  // namespace kv
