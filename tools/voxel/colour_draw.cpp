/*
 * Folds the clock's tick count into a 32-bit seed, mixing its high half into the low one.
 */
#include "tools/voxel/colour_draw.h"

#include <chrono>

namespace gen {

uint32_t clockSeed() {
    const auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
    return static_cast<uint32_t>(ticks ^ (ticks >> 32));
}

}  // namespace gen
