#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "raster/fixed_point.h"
#include "render/rounding.h"
#include "raster/draw_target.h"
#include "render/texture.h"

namespace kv {

// Corners of one projected quadrilateral: 1 and 2 span the first sample
// line, 3 and 4 the last; the left side runs 1 to 3, the right side 2 to 4.
struct Quad {
    int32_t x1, y1, x2, y2, x3, y3, x4, y4;
};

// The quadrilateral sweep shared by the sweep fills. A left point walks the
// side 1-3 and a right point the side 2-4 in vs steps; between them each
// sample line plots hs evenly spaced samples, u growing across the line and
// v along the sides. The Shader decides what a sample does:
//   startPolygon(vs), startLine(hs, first), plot(x, y, texel), endLine().
//
// Every position is the start plus a whole number of fixed-point steps, so
// the samples that fall outside the frame, or outside the target's rows,
// are skipped in closed form: a line that misses them costs nothing, and
// the pixels written are exactly those of the full sweep. plot() is called
// for the samples on the target only, in sweep order; startLine() is told
// how many samples before them were skipped.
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
        int32_t hs = static_cast<int32_t>(roundEvenQuick(double(span) * eQuality));
        if (hs == 0) hs = 1;
        const auto quick = [](double v) { return static_cast<int64_t>(roundEvenQuick(v)); };
        const int64_t xs = quick(double(rx - lx) / hs);
        const int64_t ys = quick(double(ry - ly) / hs);
        const int64_t us = quick(255.0 / hs * 65536);
        const uint32_t vi = static_cast<uint32_t>(std::min<int64_t>((line * vstep) >> 16, 255));
        const uint32_t* texels = a.row(vi);  // the texels of this v, by u

        int64_t kmin = 0, kmax = hs - 1;
        clipLine(lx, xs, ly, ys, 0, xHi, yLo, yHi, kmin, kmax);
        if (kmin <= kmax) sinceLook += kmax - kmin;
        shader.startLine(hs, kmin <= kmax ? kmin : hs);
        for (int64_t k = kmin; k <= kmax; ++k) {
            const uint32_t ui = static_cast<uint32_t>(std::min<int64_t>((k * us) >> 16, 255));
            const uint32_t px = pixelOf(lx + k * xs), py = pixelOf(ly + k * ys);
            shader.plot(px, py, py * mv + px, texels[ui]);
        }
        shader.endLine();
    }
}

}  // namespace kv
