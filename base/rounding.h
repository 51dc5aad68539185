#pragma once
#include <cmath>
#include <cstdint>

namespace kv {

// Round to the nearest integer, ties to the even neighbour, as the default
// floating-point rounding mode (which the program never changes) does, and
// without a library call: below 2^52, adding 2^52 to the magnitude leaves
// no fraction bits, so the sum is the magnitude rounded; taking 2^52 away
// again is exact. From 2^52 on every value is whole already (and infinities
// and NaNs come back as they are). The sign is put back, zero's too.
inline double roundEven(double v) {
    constexpr double kWhole = 4503599627370496.0;  // 2^52
    const double a = std::fabs(v);
    if (!(a < kWhole)) return v;
    return std::copysign((a + kWhole) - kWhole, v);
}

// True when v rounds to a value that fits a 32-bit signed integer.
inline bool fitsInt32(double v) {
    return std::isfinite(v) && v > -2147483648.5 && v < 2147483647.5;
}

// Round to a 32-bit integer; the caller has made sure the value fits.
inline int32_t roundInt(double v) { return static_cast<int32_t>(roundEven(v)); }

// Round to a 32-bit integer, saturating values that do not fit (NaN gives 0).
inline int32_t roundSat(double v) {
    if (std::isnan(v)) return 0;
    if (v >= 2147483647.0) return INT32_MAX;
    if (v <= -2147483648.0) return INT32_MIN;
    return static_cast<int32_t>(roundEven(v));
}

}  // namespace kv
