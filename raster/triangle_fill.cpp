#include <algorithm>
#include <cstdlib>

#include "base/fixed_point.h"
#include "base/rounding.h"
#include "raster/fills.h"
#include "raster/sweep.h"

namespace kv {

// The two-triangle fill. Each triangle's edges are walked once and recorded
// per frame row into the edge tables L (leftmost sample) and R (rightmost
// sample) with their texel coordinates; each row is then filled between the
// two ends with affine texture coordinates, clipped to the frame per row
// and per span. No depth test. A target that is a band of the frame gets
// its rows only: edges record the rows of the band (the band at the bottom
// every row the tables have, as the whole frame does) and only those rows
// are filled.
//
// Far-off corners: a triangle or edge with a corner outside the 16.16 range
// (-32768..32767) is not drawn, which keeps every position, count and
// table index in range.

namespace {

constexpr int32_t kNoLeft = 0x7FFFFFFF;
constexpr int32_t kNoRight = -2147483647;

bool allFit(std::initializer_list<int32_t> vs) {
    return std::all_of(vs.begin(), vs.end(), fitsFixed);
}

// A quotient times 65536, rounded, as the 16.16 step it stands for.
int64_t fixedStep(double num, double den) {
    return static_cast<int64_t>(roundEven(num / den * kFixedOne));
}

// The 16.16 position x rounded to a whole pixel, ties to even.
int32_t fixedRounded(int64_t x) {
    const int64_t whole = x >> 16, frac = x & 0xFFFF;
    return static_cast<int32_t>(frac > 0x8000 || (frac == 0x8000 && (whole & 1)) ? whole + 1
                                                                                 : whole);
}

// The whole part of a 16.16 texture parameter, taken like a position's by
// an unsigned shift of its 32-bit value: a parameter that overshoots below
// zero on a very long edge lands far above 255, outside the texture.
int32_t wholePart(int64_t r) { return static_cast<int32_t>(static_cast<uint32_t>(r) >> 16); }

}  // namespace

void twoTriangleFill(const DrawTarget& t, EdgeTables& e, const Quad& c, const texture& b) {
    if (!allFit({c.x1, c.y1, c.x2, c.y2, c.x3, c.y3, c.x4, c.y4})) return;
    // Split along the diagonal 2-3; the second triangle overwrites it.
    e.o = 0;
    triangleFill(t, e, c.x1, c.y1, c.x3, c.y3, c.x2, c.y2, b);
    e.o = 255;
    triangleFill(t, e, c.x4, c.y4, c.x2, c.y2, c.x3, c.y3, b);
}

namespace {

// Fills rows first..last of the target between the ends the edges left.
void fillSpans(const DrawTarget& t, const EdgeTables& e, int32_t first, int32_t last,
               const texture& b) {
    for (int32_t k = first; k <= last; ++k) {
        const XKType& l = e.L[k];
        const XKType& r = e.R[k];
        const int64_t n = int64_t{r.v} - l.v + 1;
        if (n <= 0) continue;
        const int64_t us = fixedStep(r.x - l.x, double(n)), vs = fixedStep(r.y - l.y, double(n));
        int64_t u = int64_t{l.x} * kFixedOne, v = int64_t{l.y} * kFixedOne;
        const int32_t from = std::max(l.v, 0), to = std::min<int32_t>(r.v, t.mx);
        if (from > to) continue;
        if (l.v < 0) {
            u += -int64_t{l.v} * us;
            v += -int64_t{l.v} * vs;
        }
        uint32_t* row = t.q + static_cast<size_t>(k) * t.mv;
        for (int32_t col = from; col <= to; ++col) {
            // The span ends at the first texel coordinate outside 0..255.
            if (u < 0 || u > 0xFF0000 || v < 0 || v > 0xFF0000) break;
            row[col] = b.at(static_cast<size_t>(u >> 16), static_cast<size_t>(v >> 16));
            u += us;
            v += vs;
        }
    }
}

}  // namespace

void triangleFill(const DrawTarget& t, EdgeTables& e, int32_t x1, int32_t y1, int32_t x2,
                  int32_t y2, int32_t x3, int32_t y3, const texture& b) {
    if (!allFit({x1, y1, x2, y2, x3, y3})) return;
    // The edge tables are scratch: only rows the edges can reach are reset.
    // Every edge position lies less than a pixel beyond its end points, so
    // the samples fall on rows from the lowest corner row - 1 down to the
    // highest; rows outside that range are neither recorded nor read.
    const int32_t top = std::max({std::min({y1, y2, y3}) - 1, 0, t.top});
    const int32_t bottom = std::min<int32_t>({std::max({y1, y2, y3}), t.my, t.bottom});
    for (int32_t row = top; row <= bottom; ++row) {
        e.L[row].v = kNoLeft;
        e.R[row].v = kNoRight;
    }
    e.tmin = kNoLeft;
    e.tmax = kNoRight;
    recordEdge(t, e, x1, y1, x2, y2, 0);
    recordEdge(t, e, x1, y1, x3, y3, 1);
    recordEdge(t, e, x3, y3, x2, y2, 2);
    fillSpans(t, e, std::max(e.tmin, t.top), std::min<int32_t>({e.tmax, t.my, t.bottom}), b);
}

void recordEdge(const DrawTarget& t, EdgeTables& e, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                uint8_t tt) {
    if (!allFit({x1, y1, x2, y2})) return;
    int32_t steps = std::max(std::abs(x1 - x2), std::abs(y1 - y2));
    if (steps == 0) steps = 1;
    const int64_t xs = fixedStep(x2 - x1, steps), ys = fixedStep(y2 - y1, steps);
    const int32_t o = e.o;
    const int64_t rs = o == 0 ? fixedStep(255, steps) : -fixedStep(255, steps);
    // Beyond the tables, and below any frame, nothing is recorded.
    const int64_t lastRow = t.bottom < t.my ? t.bottom : kEdgeRows - 1;
    int64_t x = toFixed(x1), y = toFixed(y1), r = int64_t{o} * kFixedOne;
    for (int32_t i = 0; i < steps; ++i, x += xs, y += ys, r += rs) {
        if (y < 0) continue;
        const int64_t m = y >> 16;
        e.tmax = static_cast<int32_t>(std::max<int64_t>(e.tmax, m));
        e.tmin = static_cast<int32_t>(std::min<int64_t>(e.tmin, m));
        if (m < t.top || m > lastRow) continue;
        const int32_t c = fixedRounded(x);
        const int32_t ri = wholePart(r);
        XKType s{c, 0, 0};
        if (tt == 0)
            s = {c, o, ri};
        else if (tt == 1)
            s = {c, ri, o};
        else
            s = {c, wholePart(0xFF0000 - r), ri};
        if (c < e.L[m].v) e.L[m] = s;
        if (c > e.R[m].v) e.R[m] = s;
    }
}

}  // namespace kv
