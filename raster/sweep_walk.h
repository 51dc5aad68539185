#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "base/fixed_point.h"

namespace kv {

// The samples of one sample line that lie on the target: the 16.16
// position and texture u of the first, the steps between them, their count
// and the texels of the line's v. Positions are kept in 32 bits, as the
// pixel of a position is taken from its 32-bit value; the u of a sample
// line stays below 2^25.
struct SampleRun {
    uint32_t x, y, u;
    uint32_t xs, ys, us;
    int64_t count;
    const uint32_t* texels;
};

// How many samples from 16.16 row position y on, stepping ys (not 0), stay
// in y's row. Positions here lie on the frame, so they are below 2^31.
inline int64_t samplesInRow(uint32_t y, int32_t ys) {
    const int64_t rowTop = int64_t{y >> 16} << 16;
    if (ys > 0) return (rowTop + kFixedOne - y + ys - 1) / ys;
    return (y - rowTop) / -int64_t{ys} + 1;
}

// Calls plot(px, py, at, texel) for each sample of the run in order, at
// being the pixel's offset in a frame of row stride mv. The texel u is the
// whole part of u, held at 255 past the end of the row (the rounding of a
// long line's step can carry the last samples there). A long line that
// runs along the rows, or nearly so, is walked a row at a time, with the
// row's offset worked out once and y stepped once.
//
// Always inlined, and the run's fields read into locals first: plot()'s
// stores to the frame cannot be taken to change those, nor the plot's own
// state, so the sample loop keeps them in registers. at is a size_t, which
// the row's offset and px add up to as they are; the samples of a row are
// counted down, which leaves the loop nothing to keep but the count.
template <class Plot>
[[gnu::always_inline]] inline void walkSamples(const SampleRun& r, uint32_t mv, Plot&& plot) {
    constexpr uint32_t kLastU = (256u << 16) - 1;
    const auto lastU = uint64_t{r.u} + uint64_t(r.count - 1) * r.us;
    // The samples before u passes the last texel.
    const int64_t onTexels = r.u > kLastU      ? 0
                             : lastU <= kLastU ? r.count
                                               : (kLastU - r.u) / r.us + 1;
    const int64_t count = r.count;
    const uint32_t xs = r.xs, ys = r.ys, us = r.us;
    const uint32_t* const texels = r.texels;
    uint32_t x = r.x, y = r.y, u = r.u;
    // Samples on any rows, each one's row taken from its y.
    const auto across = [&](int64_t n, auto texelAt) {
        for (int64_t i = 0; i < n; ++i) {
            const uint32_t px = x >> 16, py = y >> 16;
            plot(px, py, size_t{py} * mv + px, texelAt());
            x += xs;
            y += ys;
            u += us;
        }
    };
    // Samples on y's row.
    const auto onRow = [&](int64_t n, auto texelAt) {
        const uint32_t py = y >> 16;
        const size_t rowAt = size_t{py} * mv;
        for (int64_t left = n; left > 0; --left) {
            const uint32_t px = x >> 16;
            plot(px, py, rowAt + px, texelAt());
            x += xs;
            u += us;
        }
        y += static_cast<uint32_t>(n) * ys;
    };
    const auto rowStep = static_cast<int32_t>(ys);
    const bool byRows = rowStep == 0 || (count >= 16 && rowStep >= -8192 && rowStep <= 8192);
    const auto inRows = [&](int64_t n, auto texelAt) {
        if (!byRows) return across(n, texelAt);
        while (n > 0) {
            const int64_t m = rowStep == 0 ? n : std::min(n, samplesInRow(y, rowStep));
            onRow(m, texelAt);
            n -= m;
        }
    };
    inRows(onTexels, [&] { return texels[u >> 16]; });
    inRows(count - onTexels, [&] { return texels[255]; });
}

}  // namespace kv
