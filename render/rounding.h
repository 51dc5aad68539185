#pragma once
#include <cmath>
#include <cstdint>

namespace kv {

// Round to the nearest integer, ties to the even neighbour (the default
// floating-point rounding mode, which the program never changes).
inline double roundEven(double v) { return std::nearbyint(v); }

// roundEven without a library call, for the fills' per-line steps: adding
// and taking away 1.5 * 2^52 leaves a value below 2^51 rounded to a whole
// number, ties to even (a zero may lose its sign, which no caller keeps).
inline double roundEvenQuick(double v) {
    constexpr double kShift = 6755399441055744.0;
    if (std::fabs(v) < 2251799813685248.0) return (v + kShift) - kShift;
    return std::nearbyint(v);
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
