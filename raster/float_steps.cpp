#include "raster/float_steps.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>

namespace kv {

namespace {

// The singles between lo and hi (exclusive) all lie on a grid of spacing u,
// and every exact sum inside the band rounds to that grid.
struct Band {
    double lo, hi, u;
};

Band bandOf(float z) {
    const double a = std::fabs(double(z));
    if (a < FLT_MIN) return {-double(FLT_MIN), double(FLT_MIN), std::ldexp(1.0, -149)};
    int e = 0;
    std::frexp(a, &e);  // a in [2^(e-1), 2^e)
    const double lo = std::ldexp(1.0, e - 1), hi = std::ldexp(1.0, e);
    const double u = std::ldexp(1.0, e - 24);
    return z > 0 ? Band{lo, hi, u} : Band{-hi, -lo, u};
}

// Tries one jump of many steps from z; answers false when z is too close
// to the edge of its band for a jump, so the caller adds one step by hand.
bool jump(float& z, float s, int64_t& n) {
    const Band b = bandOf(z);
    const double c = double(s) / b.u;  // exact: u is a power of two
    const double k = std::floor(c);
    const bool tie = c - k == 0.5;
    // Grid spacings moved per step. Half-way sums round to the even
    // neighbour, and once z sits on an even grid point the even one of the
    // two candidate moves keeps it there; one step settles the parity.
    const double perStep = !tie ? std::nearbyint(c) : std::fmod(k, 2.0) == 0 ? k : k + 1;
    const double margin = std::fabs(double(s)) + 2 * b.u;
    const double lo = b.lo + margin, hi = b.hi - margin;
    const auto inside = [&](double v) { return v >= lo && v <= hi; };
    if (tie) {
        if (!inside(z)) return false;
        z = z + s;
        --n;
    }
    if (!inside(z)) return false;
    int64_t steps = n;
    const double d = perStep * b.u;
    if (d != 0) {
        const double room = (d > 0 ? hi - double(z) : lo - double(z)) / d;
        steps = std::min<int64_t>(steps, static_cast<int64_t>(std::floor(room)));
        while (steps > 0 && !inside(double(z) + double(steps) * d)) --steps;
    }
    if (steps <= 0) return tie;  // a settling step alone still counts
    z = static_cast<float>(double(z) + double(steps) * d);
    n -= steps;
    return true;
}

}  // namespace

float repeatAdd(float z, float s, int64_t n) {
    if (n <= 0) return z;
    // After one addition a zero, infinite or NaN step leaves z where it is.
    if (s == 0 || !std::isfinite(s) || !std::isfinite(z)) return z + s;
    while (n > 0) {
        if (n >= 4 && jump(z, s, n)) continue;
        const float next = z + s;
        --n;
        if (std::memcmp(&next, &z, sizeof z) == 0) break;  // z + s == z: it stays
        z = next;
    }
    return z;
}

}  // namespace kv
