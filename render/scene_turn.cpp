/*
 * Rotates polygon corners in place about the pivot (cx, cy, cz), one coordinate plane at a time
 * through a shared template.
 */
#include "render/scene_turn.h"

#include "base/types.h"

namespace kv {

namespace {

// The sine and cosine are worked out once for the whole range.
template <double coord3d::*U, double coord3d::*V>
void turnPlane(SceneTables& s, double r, double cu, double cv, int32_t first, int32_t last) {
    const double sr = std::sin(r), cr = std::cos(r);
    for (int32_t i = first; i <= last; ++i) {
        for (int j = 1; j <= 4; ++j) {
            coord3d& pt = s.a[i][j];
            // Both offsets are taken before either coordinate is written, since each result needs
            // both. With the pivot at 0 and r = pi/2, (u, v) = (1, 0) becomes (0, -1).
            const double du = pt.*U - cu, dv = pt.*V - cv;
            pt.*U = cu + (du * cr + dv * sr);
            pt.*V = cv + (dv * cr - du * sr);
        }
    }
}

}  // namespace

void turnXY(SceneTables& s, double r, int32_t first, int32_t last) {
    turnPlane<&coord3d::x, &coord3d::y>(s, r, s.cx, s.cy, first, last);
}

void turnZY(SceneTables& s, double r, int32_t first, int32_t last) {
    turnPlane<&coord3d::z, &coord3d::y>(s, r, s.cz, s.cy, first, last);
}

void turnZX(SceneTables& s, double r, int32_t first, int32_t last) {
    turnPlane<&coord3d::z, &coord3d::x>(s, r, s.cz, s.cx, first, last);
}

void turnScene(SceneTables& s, double rx, double ry, double rz) {
    // The order matters, as each turn works on the coordinates the one before left. Polygons count
    // from 1, so p = 0 turns nothing.
    if (turnsBy(rx)) turnXY(s, rx, 1, s.p);
    if (turnsBy(ry)) turnZY(s, ry, 1, s.p);
    if (turnsBy(rz)) turnZX(s, rz, 1, s.p);
}

}  // namespace kv
