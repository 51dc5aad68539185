#pragma once
#include <cstdint>
#include <vector>

#include "base/types.h"

namespace kv {

// The scene: polygons a[1..p] with their group numbers c[1..p], texture
// slots b[1..u], and the pivot (cx, cy, cz) the scene turns about. a and c
// are 1-based (entry 0 unused) and sized for the largest scene; b holds
// slots 1..10. Entries above p and slots above u are never read.
struct SceneTables {
    SceneTables();

    int32_t p = 0;
    std::vector<poly> a;
    std::vector<int32_t> c;
    int32_t u = 0;
    std::vector<texture> b;
    double cx = 0, cy = 0, cz = 0;
};

}  // namespace kv
