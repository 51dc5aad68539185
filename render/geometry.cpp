#include <cmath>

#include "base/rounding.h"
#include "render/renderer.h"
#include "render/scene_turn.h"

namespace kv {

double Renderer::arcsincosasm(double x, double y, double xx, double yy) {
    const double dx = x - xx, dy = y - yy;
    if (dx == 0.0 && dy == 0.0) return 0.0;
    return std::atan2(dx, dy);
}

// Each plane's turn finishes for the whole scene before the next begins.
void Renderer::Rotate(double rx, double ry, double rz) {
    S.rott = true;
    // A few polygons are not worth waking the helpers for.
    const int64_t p = S.p, parts = p < 256 ? 1 : workers();
    const auto turn = [&](auto plane) {
        if (parts == 1) return plane(1, static_cast<int32_t>(p));
        inParts([&](int part) {
            plane(static_cast<int32_t>(p * part / parts + 1),
                  static_cast<int32_t>(p * (part + 1) / parts));
        });
    };
    if (turnsBy(rx)) turn([&](int32_t f, int32_t l) { turnXY(S, rx, f, l); });
    if (turnsBy(ry)) turn([&](int32_t f, int32_t l) { turnZY(S, ry, f, l); });
    if (turnsBy(rz)) turn([&](int32_t f, int32_t l) { turnZX(S, rz, f, l); });
    S.rott = false;
}

// x and y are worked out side by side, as a pair of doubles: each gets
// exactly the operations, and so the value, it would get alone.
bool Renderer::Tr1(coord3d v, int32_t& rx, int32_t& ry) const {
    using Pair = double __attribute__((vector_size(16)));
    const Pair centre = {static_cast<double>(S.mx / 2), static_cast<double>(S.my / 2)};
    const double scale = S.scale;
    const Pair f = Pair{v.x, v.y} / v.z * scale + centre;
    const double fx = f[0], fy = f[1];
    rx = roundSat(fx);
    ry = roundSat(fy);
    return v.z != 0.0 && fitsInt32(fx) && fitsInt32(fy);
}

double Renderer::md(int32_t i) const {
    const poly& pl = S.a[i];
    return (pl[1].z + pl[2].z + pl[3].z + pl[4].z) * 0.25;
}

}  // namespace kv
