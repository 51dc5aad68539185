#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "base/texture.h"

namespace kv {

// One vertex in world units: eye at the origin looking along +z,
// +x to the right, +y down on the screen.
struct coord3d {
    double x = 0, y = 0, z = 0;
};

// One quadrilateral. Corners are 1-based as in the scene file: 1 top-left,
// 2 top-right, 3 bottom-left, 4 bottom-right of the texture; entry 0 is unused.
struct poly {
    std::array<coord3d, 5> v{};
    coord3d& operator[](int j) { return v[j]; }
    const coord3d& operator[](int j) const { return v[j]; }
};

constexpr int kMaxPolys = 10000;
constexpr int kMaxSlots = 10;
constexpr int kMaxW = 1024;
constexpr int kMaxH = 768;
constexpr int kFramePixels = kMaxW * kMaxH;  // 786432
constexpr int kEdgeRows = 2001;              // rows 0..2000 of the edge tables

// One scan-edge sample of the triangle fill: column v, texture coordinates x, y.
struct XKType {
    int32_t v = 0, x = 0, y = 0;
};

// A picture in memory: pixel (i, j) is P[j * MX + i], row 0 at the top.
// The pixel block is shared, so it stays valid for as long as anything
// refers to it.
struct TRawImage {
    int32_t MX = 0;
    int32_t MY = 0;
    std::shared_ptr<uint32_t[]> P;

    bool empty() const { return MX <= 0 || MY <= 0 || !P; }
};

}  // namespace kv
