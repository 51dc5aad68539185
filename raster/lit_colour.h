#pragma once
#include <array>
#include <cmath>
#include <cstdint>

#include "render/rounding.h"

namespace kv {

// A texel with each channel scaled by the brightness lum and rounded; the
// 256 possible results per channel are worked out once per polygon.
class LitColour {
public:
    explicit LitColour(double lum) {
        if (std::fabs(lum) <= 8e6) {  // every product fits 32 bits (NaN fails the test)
            // Adding and taking away 1.5 * 2^52 rounds a value below 2^51
            // to a whole number, ties to even, like roundEven but without a
            // library call: this table is built for every lit polygon.
            constexpr double kShift = 6755399441055744.0;
            for (int i = 0; i < 256; ++i)
                scaled_[i] = static_cast<uint32_t>(
                    static_cast<int64_t>((lum * i + kShift) - kShift));
        } else {
            for (int i = 0; i < 256; ++i) scaled_[i] = static_cast<uint32_t>(roundSat(lum * i));
        }
    }
    uint32_t operator()(uint32_t t) const {
        return (scaled_[(t >> 16) & 255] << 16) + (scaled_[(t >> 8) & 255] << 8) +
               scaled_[t & 255];
    }

private:
    std::array<uint32_t, 256> scaled_;
};

// A texel as it is.
struct PlainColour {
    uint32_t operator()(uint32_t t) const { return t; }
};

}  // namespace kv
