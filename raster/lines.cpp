#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "base/fixed_point.h"
#include "base/rounding.h"
#include "raster/fills.h"
#include "raster/pixel.h"
#include "raster/sweep_path.h"
#include "raster/vector_line.h"

namespace kv {

// Outlines. The fast line walks 16.16 fixed point and plots the
// truncated position; the anti-aliased line walks reals and shares the line
// colour between the two pixels nearest the ideal line.
//
// Far-off end points: a line with an end outside -32768..32767 is not
// drawn, which keeps the fixed-point positions in range and the number of
// steps bounded.

namespace {

bool endsFit(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    return fitsFixed(x1) && fitsFixed(y1) && fitsFixed(x2) && fitsFixed(y2);
}

int32_t lineSteps(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    const int32_t steps = std::max(std::abs(x1 - x2), std::abs(y1 - y2));
    return steps == 0 ? 1 : steps;
}

}  // namespace

void fastLine(const DrawTarget& t, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t col) {
    if (!endsFit(x1, y1, x2, y2)) return;
    const int32_t steps = lineSteps(x1, y1, x2, y2);
    const auto step = [steps](int32_t d) {
        return static_cast<int64_t>(roundEven(double(d) / steps * kFixedOne));
    };
    const int64_t xs = step(x2 - x1), ys = step(y2 - y1);
    int64_t x = toFixed(x1), y = toFixed(y1);
    for (int32_t i = 0; i <= steps; ++i, x += xs, y += ys) t.draw(pixelOf(x), pixelOf(y), col);
}

void smoothLine(const DrawTarget& t, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t col) {
    if (!endsFit(x1, y1, x2, y2)) return;
    const bool xMajor = std::abs(y1 - y2) < std::abs(x1 - x2);
    int32_t lr, lg, lb;
    getmask(lr, lg, lb, col);
    const int32_t steps = lineSteps(x1, y1, x2, y2);
    const double xs = double(x2 - x1) / steps, ys = double(y2 - y1) / steps;
    if (steps >= kVectorLineMin && sweepPath() == SweepPath::Avx512 && vectorLineFits(t)) {
        smoothLineAvx512(t, {double(x1), double(y1), xs, ys, steps, xMajor, lr, lg, lb});
        return;
    }
    // Blends the line colour into pixel (px, py), keeping the share w of
    // its old colour. A pixel off the target is neither read nor written
    // (off the frame it would read black and be dropped).
    const auto blend = [&](int32_t px, int32_t py, double w) {
        const uint32_t ux = static_cast<uint32_t>(px), uy = static_cast<uint32_t>(py);
        if (!t.holds(ux, uy)) return;
        int32_t r, g, b;
        getmask(r, g, b, t.q[uy * t.mv + ux]);
        const auto mix = [w](int32_t old, int32_t line) {
            return static_cast<int32_t>(w * old + (1 - w) * line);
        };
        t.q[uy * t.mv + ux] = makemask(mix(r, lr), mix(g, lg), mix(b, lb));
    };
    double x = x1, y = y1;
    for (int32_t i = 0; i <= steps; ++i, x += xs, y += ys) {
        if (x < 0 || y < 0) continue;
        const int32_t xe = static_cast<int32_t>(x), ye = static_cast<int32_t>(y);
        const double f = xMajor ? y - ye : x - xe;
        blend(xe, ye, f);
        if (xMajor)
            blend(xe, ye + 1, 1 - f);
        else
            blend(xe + 1, ye, 1 - f);
    }
}

}  // namespace kv
