#pragma once
#include <array>
#include <cstdint>

#include "render/rounding.h"

namespace kv {

// A texel with each channel scaled by the brightness lum and rounded; the
// 256 possible results per channel are worked out once per polygon.
class LitColour {
public:
    explicit LitColour(double lum) {
        for (int i = 0; i < 256; ++i) scaled_[i] = static_cast<uint32_t>(roundSat(lum * i));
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
