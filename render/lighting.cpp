#include "render/lighting.h"

#include <cmath>
#include <numbers>

#include "base/rounding.h"
#include "render/renderer.h"

namespace kv {

void buildLaR(std::array<double, 257>& LaR) {
    double r = 0;
    while (r < std::numbers::pi) {
        LaR[static_cast<size_t>(roundInt(std::cos(r) * 128) + 128)] = std::sin(r);
        r = r + 0.001;
    }
}

double Renderer::Calcl(const poly& a) const {
    const double xa = a[2].x - a[1].x, ya = a[2].y - a[1].y, za = a[2].z - a[1].z;
    const double xb = a[3].x - a[1].x, yb = a[3].y - a[1].y, zb = a[3].z - a[1].z;
    const double x = ya * zb - za * yb;
    const double y = xa * zb - za * xb;
    const double z = xa * yb - ya * xb;
    const double d1 = std::sqrt(x * x + y * y);
    const double d2 = std::sqrt(z * z + x * x);
    double f = arcsincosasm(z, d1, 0, 0);
    double r = arcsincosasm(y, d2, 0, 0);
    const double pi = std::numbers::pi;
    if (f < 0) f = f + pi;
    if (r < 0) r = r + pi;
    r = r + pi / 2;
    if (r > pi) r = r - pi;
    // Both angles lie in 0..pi for finite corners; anything else (NaN from
    // corners that are not finite) is held to the table's ends.
    const auto index = [](double angle) {
        const double i = roundEven(angle / std::numbers::pi * 256);
        return static_cast<size_t>(i >= 0 && i <= 256 ? i : 0);
    };
    return std::fabs(0.9 * S.LaR[index(r)] * S.LaR[index(f)]) + 0.1;
}

}  // namespace kv
