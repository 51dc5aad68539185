#include "images/resample.h"

#include <algorithm>

#include "images/picture_rows.h"
#include "render/rounding.h"

namespace kv {

namespace {

uint32_t lane(uint32_t px, int shift) { return (px >> shift) & 255; }

struct Target {
    int32_t wx, wy;
    uint32_t* out;
    LoadReporter& rep;

    void reportRow(int32_t j) const {
        if (j % 8 == 0) rep.progressPos(roundInt(static_cast<double>(j) / wy * 100));
    }
};

// Box bound: k / n x size, rounded, kept inside 0..size - 1. Keeping the
// start inside too matters when the boxes grow in height: the last box
// would otherwise start past the last row and hold no pixel at all.
int32_t boxEdge(int32_t k, int32_t n, int32_t size) {
    return std::min(roundInt(static_cast<double>(k) / n * size), size - 1);
}

uint32_t boxAverage(const TRawImage& a, int32_t sx, int32_t ex, int32_t sy, int32_t ey) {
    // 64-bit sums: a box of many megapixels cannot overflow.
    int64_t sum[3] = {0, 0, 0};
    for (int32_t y = sy; y <= ey; ++y) {
        const uint32_t* row = a.P.get() + static_cast<size_t>(y) * static_cast<size_t>(a.MX);
        for (int32_t x = sx; x <= ex; ++x)
            for (int l = 0; l < 3; ++l) sum[l] += lane(row[x], 16 - 8 * l);
    }
    const double count = static_cast<double>(ey - sy + 1) * (ex - sx + 1);
    uint32_t px = 0;
    for (int l = 0; l < 3; ++l)
        px |= static_cast<uint32_t>(roundInt(static_cast<double>(sum[l]) / count)) << (16 - 8 * l);
    return px;
}

void boxReduce(const TRawImage& a, const Target& t) {
    for (int32_t j = 0; j < t.wy; ++j) {
        t.reportRow(j);
        const int32_t sy = boxEdge(j, t.wy, a.MY), ey = boxEdge(j + 1, t.wy, a.MY);
        for (int32_t i = 0; i < t.wx; ++i) {
            const int32_t sx = boxEdge(i, t.wx, a.MX), ex = boxEdge(i + 1, t.wx, a.MX);
            t.out[static_cast<size_t>(j) * t.wx + i] = boxAverage(a, sx, ex, sy, ey);
        }
    }
}

// The four neighbours of a source position; those past the last column or
// row (weight 0, a source one pixel wide or high) are read at the edge,
// which leaves the weighted sum as it is.
uint32_t bilinear(const TRawImage& a, double x, double y) {
    const int32_t x0 = std::min(static_cast<int32_t>(x), a.MX - 1);
    const int32_t y0 = std::min(static_cast<int32_t>(y), a.MY - 1);
    const double fx = x - static_cast<int32_t>(x), fy = y - static_cast<int32_t>(y);
    const int32_t x1 = std::min(x0 + 1, a.MX - 1), y1 = std::min(y0 + 1, a.MY - 1);
    const uint32_t* r0 = a.P.get() + static_cast<size_t>(y0) * static_cast<size_t>(a.MX);
    const uint32_t* r1 = a.P.get() + static_cast<size_t>(y1) * static_cast<size_t>(a.MX);
    uint32_t px = 0;
    for (int shift = 16; shift >= 0; shift -= 8) {
        const double v = (1 - fx) * (1 - fy) * lane(r0[x0], shift) +
                         fx * (1 - fy) * lane(r0[x1], shift) +
                         (1 - fx) * fy * lane(r1[x0], shift) + fx * fy * lane(r1[x1], shift);
        px |= static_cast<uint32_t>(roundInt(v)) << shift;
    }
    return px;
}

void bilinearScale(const TRawImage& a, const Target& t) {
    const double xstep = static_cast<double>(a.MX - 1) / t.wx;
    const double ystep = static_cast<double>(a.MY - 1) / t.wy;
    double y = 0;
    for (int32_t j = 0; j < t.wy; ++j) {
        t.reportRow(j);
        double x = 0;
        for (int32_t i = 0; i < t.wx; ++i) {
            t.out[static_cast<size_t>(j) * t.wx + i] = bilinear(a, x, y);
            x += xstep;
        }
        y += ystep;
    }
}

}  // namespace

void ResizeRI(TRawImage& a, int32_t wx, int32_t wy, LoadReporter& rep) {
    if (a.empty() || wx < 1 || wy < 1 || pictureTooLarge(wx, wy)) return;
    const size_t n = static_cast<size_t>(wx) * static_cast<size_t>(wy);
    std::shared_ptr<uint32_t[]> block(new uint32_t[n]());
    const Target t{wx, wy, block.get(), rep};
    if (a.MX > wx) boxReduce(a, t);
    else bilinearScale(a, t);
    a.MX = wx;
    a.MY = wy;
    a.P = std::move(block);
}

}  // namespace kv
