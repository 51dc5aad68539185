/*
 * Allocates the tables up front, with one extra entry so polygon numbers can start at 1.
 */
#include "render/frame_scratch.h"

namespace kv {

FrameScratch::FrameScratch()
    : k(kMaxPolys + 1, 0), la(kMaxPolys + 1, 0.0), L(kEdgeRows), R(kEdgeRows) {}

}  // namespace kv
