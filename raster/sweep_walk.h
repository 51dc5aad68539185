#pragma once
#include <algorithm>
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
// row's offset worked out once.
template <class Plot>
inline void walkSamples(const SampleRun& r, uint32_t mv, Plot&& plot) {
    constexpr uint32_t kLastU = (256u << 16) - 1;
    const auto lastU = uint64_t{r.u} + uint64_t(r.count - 1) * r.us;
    // The samples before u passes the last texel.
    const int64_t onTexels = r.u > kLastU      ? 0
                             : lastU <= kLastU ? r.count
                                               : (kLastU - r.u) / r.us + 1;
    uint32_t x = r.x, y = r.y, u = r.u;
    const auto along = [&](int64_t count, auto texelAt, auto rowOf) {
        for (int64_t i = 0; i < count; ++i) {
            const uint32_t px = x >> 16, py = rowOf();
            plot(px, py, py * mv + px, texelAt());
            x += r.xs;
            y += r.ys;
            u += r.us;
        }
    };
    const auto ys = static_cast<int32_t>(r.ys);
    const bool byRows = ys == 0 || (r.count >= 16 && ys >= -8192 && ys <= 8192);
    const auto inRows = [&](int64_t count, auto texelAt) {
        if (!byRows) return along(count, texelAt, [&] { return y >> 16; });
        while (count > 0) {
            const uint32_t row = y >> 16;
            const int64_t n = ys == 0 ? count : std::min(count, samplesInRow(y, ys));
            along(n, texelAt, [row] { return row; });
            count -= n;
        }
    };
    inRows(onTexels, [&] { return r.texels[u >> 16]; });
    inRows(r.count - onTexels, [&] { return r.texels[255]; });
}

}  // namespace kv
