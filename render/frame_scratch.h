#pragma once
#include <cstdint>
#include <vector>

#include "base/types.h"

namespace kv {

// The renderer's own work tables for the single frame steps: the draw
// order k[1..p] and mean depths la[1..p] of showall, the polygon oo whose
// corner depths the depth-tested fills DmtZ and DmtlZ take, and the
// two-triangle fill's edge tables L and R (kEdgeRows rows each) with the
// rows tmin..tmax the current triangle touched and its corner selector _0.
struct FrameScratch {
    FrameScratch();

    std::vector<int32_t> k;
    std::vector<double> la;
    poly oo;
    std::vector<XKType> L, R;
    int32_t tmin = 0, tmax = 0;
    int32_t _0 = 0;
};

}  // namespace kv
