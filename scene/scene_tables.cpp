/*
 * Allocates the tables for the largest scene at once, entry 0 included, and fills every texture
 * slot with 0 so none starts undefined.
 */
#include "scene/scene_tables.h"

namespace kv {

SceneTables::SceneTables() : a(kMaxPolys + 1), c(kMaxPolys + 1, 0), b(kMaxSlots + 1) {
    for (auto& t : b) t.fill(0);
}

}  // namespace kv
