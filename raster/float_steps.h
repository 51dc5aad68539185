#pragma once
#include <cfloat>
#include <cmath>
#include <cstdint>

namespace kv {

// A double narrowed to single precision; values beyond the single range
// become infinities of their sign (the conversion itself would be undefined).
inline float toSingle(double v) {
    if (std::isnan(v)) return static_cast<float>(v);
    if (std::fabs(v) > double(FLT_MAX)) return v > 0 ? INFINITY : -INFINITY;
    return static_cast<float>(v);
}

// The value z reaches after n single-precision additions z := z + s, exactly
// as the additions one by one would leave it, but in a number of operations
// that does not grow with n: inside a stretch of equally spaced singles
// every addition moves z by the same whole number of spacings (or, when s
// lies exactly half-way between two of them, by a fixed amount every two
// additions), so those runs are taken in one jump.
float repeatAdd(float z, float s, int64_t n);

}  // namespace kv
