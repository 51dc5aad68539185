#pragma once
#include <cmath>
#include <cstdint>

#include "scene/scene_tables.h"

namespace kv {

// Turns of the scene about its pivot, in place. Each turns polygons
// first..last in one plane by r: with u the offset from the pivot along the
// coordinate that takes the sine and v the one that takes the cosine,
// (u, v) becomes (u cos r + v sin r, v cos r - u sin r).
// In the x-y plane (u = x, v = y): the picture turns in the screen plane.
void turnXY(SceneTables& s, double r, int32_t first, int32_t last);
// In the z-y plane (u = z, v = y): the scene tips about the horizontal.
void turnZY(SceneTables& s, double r, int32_t first, int32_t last);
// In the z-x plane (u = z, v = x): the scene turns about the vertical.
void turnZX(SceneTables& s, double r, int32_t first, int32_t last);

// Whether an angle is large enough to be turned by; smaller ones are
// skipped, not carried over.
inline bool turnsBy(double r) { return std::fabs(r) > 0.0001; }

// The whole scene on the calling thread: by rx in the x-y plane, then ry in
// the z-y plane, then rz in the z-x plane, as the auto-rotation turns it.
void turnScene(SceneTables& s, double rx, double ry, double rz);

}  // namespace kv
