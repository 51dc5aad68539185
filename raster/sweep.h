#pragma once
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "raster/draw_target.h"
#include "raster/fixed_point.h"
#include "render/rounding.h"
#include "render/texture.h"

namespace kv {

// Corners of one projected quadrilateral: 1 and 2 span the first sample
// line, 3 and 4 the last; the left side runs 1 to 3, the right side 2 to 4.
struct Quad {
    int32_t x1, y1, x2, y2, x3, y3, x4, y4;
};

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
    if (ys > 0) return (rowTop + 65536 - y + ys - 1) / ys;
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
    const int64_t withinRow = r.u > kLastU      ? 0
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
    inRows(withinRow, [&] { return r.texels[u >> 16]; });
    inRows(r.count - withinRow, [&] { return r.texels[255]; });
}

// Whether a sample line from (lx, ly) to (rx, ry) with hs samples surely
// has none in 0..xHi by yLo..yHi, told before its steps are worked out. Its
// samples lie within the end points' box but for the rounding of the
// steps, under half a unit per step, so less than hs / 2 + 1 units.
inline bool lineMisses(int64_t lx, int64_t ly, int64_t rx, int64_t ry, int32_t hs, int64_t xHi,
                       int64_t yLo, int64_t yHi) {
    const int64_t slack = hs / 2 + 1;
    return std::max(lx, rx) + slack < 0 || std::min(lx, rx) - slack > xHi ||
           std::max(ly, ry) + slack < yLo || std::min(ly, ry) - slack > yHi;
}

// The 16.16 step of texture u across a sample line of hs samples, 255 / hs;
// worked out once for the short lines most polygons have.
inline int64_t texelStepOf(int32_t hs) {
    return static_cast<int64_t>(roundEven(255.0 / hs * 65536));
}
inline const std::array<int32_t, 1024> kShortLineTexelSteps = [] {
    std::array<int32_t, 1024> steps{};
    for (int32_t hs = 1; hs < 1024; ++hs) steps[hs] = static_cast<int32_t>(texelStepOf(hs));
    return steps;
}();
inline int64_t texelStep(int32_t hs) {
    return hs < 1024 ? kShortLineTexelSteps[hs] : texelStepOf(hs);
}

// The quadrilateral sweep shared by the sweep fills. A left point walks the
// side 1-3 and a right point the side 2-4 in vs steps; between them each
// sample line plots hs evenly spaced samples, u growing across the line and
// v along the sides. The Shader decides what the samples do:
//   startPolygon(vs), startLine(hs, first), walk(run, mv), endLine(),
// walk() going through the run's samples with walkSamples.
//
// Every position is the start plus a whole number of fixed-point steps, so
// the samples that fall outside the frame, or outside the target's rows,
// are skipped in closed form: a line that misses them costs nothing, and
// the pixels written are exactly those of the full sweep. walk() is given
// the samples on the target only; startLine() is told how many samples
// before them were skipped.
template <class Shader>
void sweepQuad(const DrawTarget& S, const Quad& c, const texture& a, double eQuality,
               Shader& shader) {
    // The quality is one of the menu's densities; anything else is held to
    // a range that keeps every count and step within its integer type.
    eQuality = std::isfinite(eQuality) ? std::clamp(eQuality, 0.01, 16.0) : 1.2;
    const int32_t mx = S.mx, my = S.my;
    // Samples lie between the corners, so a polygon whose corners all lie
    // beyond one edge of the frame cannot reach it. Any other polygon is
    // swept: one that spans the frame with every corner outside it covers it.
    const auto all = [](int32_t a, int32_t b, int32_t c, int32_t d, auto beyond) {
        return beyond(a) && beyond(b) && beyond(c) && beyond(d);
    };
    const auto below0 = [](int32_t v) { return v < 0; };
    if (all(c.x1, c.x2, c.x3, c.x4, below0) || all(c.y1, c.y2, c.y3, c.y4, below0) ||
        all(c.x1, c.x2, c.x3, c.x4, [mx](int32_t x) { return x > mx; }) ||
        all(c.y1, c.y2, c.y3, c.y4, [my](int32_t y) { return y > my; }))
        return;
    for (int32_t v : {c.x1, c.y1, c.x2, c.y2, c.x3, c.y3, c.x4, c.y4})
        if (!fitsFixed(v)) return;

    const auto len = [](int32_t dx, int32_t dy) {
        return roundEven(std::sqrt(double(dx) * dx + double(dy) * dy));
    };
    const double d13 = len(c.x1 - c.x3, c.y1 - c.y3);
    const double d24 = len(c.x2 - c.x4, c.y2 - c.y4);
    int32_t vs = roundInt(std::max(d13, d24) * eQuality);
    if (vs == 0) vs = 1;

    const auto r64 = [](double v) { return static_cast<int64_t>(roundEven(v)); };
    const auto sideStep = [vs, r64](int32_t d) { return r64(double(d) / vs * 65536); };
    const int64_t lxs = sideStep(c.x3 - c.x1), lys = sideStep(c.y3 - c.y1);
    const int64_t rxs = sideStep(c.x4 - c.x2), rys = sideStep(c.y4 - c.y2);
    const int64_t vstep = r64(254.0 / vs * 65536);

    const int64_t xHi = int64_t{mx} * 65536 + 65535;
    const int64_t yLo = int64_t{S.top} * 65536, yHi = int64_t{S.bottom} * 65536 + 65535;
    const uint32_t mv = S.mv;
    shader.startPolygon(vs);
    // Samples since the last look at the stop request: a polygon may need
    // billions of them, and a frame is abandoned within a few thousand.
    int64_t sinceLook = 0;
    constexpr int64_t kLookEvery = 4096;
    for (int32_t line = 0; line < vs; ++line) {
        if ((sinceLook += 16) >= kLookEvery) {
            sinceLook = 0;
            if (S.stopping()) return;
        }
        const int64_t lx = toFixed(c.x1) + line * lxs, ly = toFixed(c.y1) + line * lys;
        const int64_t rx = toFixed(c.x2) + line * rxs, ry = toFixed(c.y2) + line * rys;
        const int64_t span = std::max(std::llabs(lx - rx) >> 16, std::llabs(ly - ry) >> 16);
        int32_t hs = static_cast<int32_t>(roundEven(double(span) * eQuality));
        if (hs == 0) hs = 1;
        if (lineMisses(lx, ly, rx, ry, hs, xHi, yLo, yHi)) {
            shader.endLine();
            continue;
        }
        const auto quick = [](double v) { return static_cast<int64_t>(roundEven(v)); };
        const int64_t xs = quick(double(rx - lx) / hs);
        const int64_t ys = quick(double(ry - ly) / hs);
        const int64_t us = texelStep(hs);
        const uint32_t vi = static_cast<uint32_t>(std::min<int64_t>((line * vstep) >> 16, 255));
        const uint32_t* texels = a.row(vi);  // the texels of this v, by u

        int64_t kmin = 0, kmax = hs - 1;
        clipLine(lx, xs, ly, ys, 0, xHi, yLo, yHi, kmin, kmax);
        if (kmin <= kmax) sinceLook += kmax - kmin;
        shader.startLine(hs, kmin <= kmax ? kmin : hs);
        if (kmin <= kmax) {
            const auto low = [](int64_t v) { return static_cast<uint32_t>(v); };
            const SampleRun run{low(lx + kmin * xs),
                                low(ly + kmin * ys),
                                low(kmin * us),
                                low(xs),
                                low(ys),
                                low(us),
                                kmax - kmin + 1,
                                texels};
            shader.walk(run, mv);
        }
        shader.endLine();
    }
}

}  // namespace kv
