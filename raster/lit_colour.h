#pragma once
#include <array>
#include <cmath>
#include <cstdint>

#include "base/rounding.h"

namespace kv {

// A texel with each channel scaled by the brightness lum and rounded, ties
// to even. A channel value is scaled the first time a polygon meets it and
// kept (most polygons meet a few values only, so scaling all 256 up front
// would cost more than the polygon), and the last texel's result is kept
// whole, as neighbouring samples mostly read the same texel.
class LitColour {
public:
    explicit LitColour(double lum) : lum_(lum), quick_(quickFor(lum)) {
        lastOut_ = compose(lastIn_);
    }
    uint32_t operator()(uint32_t t) const {
        if (t != lastIn_) {
            lastIn_ = t;
            lastOut_ = compose(t);
        }
        return lastOut_;
    }
    double lum() const { return lum_; }
    // Whether every product lum * channel fits 32 bits (NaN fails the test).
    bool quick() const { return quick_; }
    static bool quickFor(double lum) { return std::fabs(lum) <= 8e6; }

private:
    double lum_;
    bool quick_;
    mutable uint32_t lastIn_ = 0, lastOut_ = 0;
    mutable std::array<uint64_t, 4> known_{};  // a bit per channel value scaled
    mutable std::array<uint32_t, 256> scaled_;

    uint32_t compose(uint32_t t) const {
        return (channel((t >> 16) & 255) << 16) + (channel((t >> 8) & 255) << 8) + channel(t & 255);
    }
    uint32_t channel(uint32_t i) const {
        const uint64_t bit = uint64_t{1} << (i & 63);
        if (!(known_[i >> 6] & bit)) {
            scaled_[i] = scale(i);
            known_[i >> 6] |= bit;
        }
        return scaled_[i];
    }
    uint32_t scale(uint32_t i) const {
        // Adding and taking away 1.5 * 2^52 rounds a value below 2^51 to a
        // whole number, ties to even, like roundSat within its range.
        constexpr double kShift = 6755399441055744.0;
        if (quick_)
            return static_cast<uint32_t>(static_cast<int64_t>((lum_ * i + kShift) - kShift));
        return static_cast<uint32_t>(roundSat(lum_ * i));
    }
};

// A texel as it is.
struct PlainColour {
    uint32_t operator()(uint32_t t) const { return t; }
};

// One colour whatever the texel: a fill's colour on a texture of one
// colour, worked out once. The texel reads it leaves unused cost nothing.
struct SolidColour {
    uint32_t c;
    uint32_t operator()(uint32_t) const { return c; }
};

}  // namespace kv
