#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "fill_fixture.h"
#include "raster/sweep_path.h"

namespace kv {
namespace {

using ReachMargin = test::FillFixture;

// The rows the frame's written pixels lie on: [top, bottom], or top >
// bottom when nothing was written.
std::pair<int, int> writtenRows(const State& s) {
    int top = s.my + 1, bottom = -1;
    for (int y = 0; y <= s.my; ++y)
        for (int x = 0; x <= s.mx; ++x)
            if (test::pixel(s, x, y) != test::FillFixture::kUnset) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    return {top, bottom};
}

// A band passes over a polygon whose corners' rows, widened by its
// reachMargin, miss the band; so no fill and no outline may write a row
// beyond those. Polygons of every size up to the whole 16.16 range (the
// largest at the start-up density), their corner rows on the frame and
// their columns far beyond it (where the rounding of the steps has the
// longest way to go), at every density, on every path.
TEST_F(ReachMargin, NoFillOrOutlineWritesBeyondItsCornersRowsAndItsMargin) {
    std::mt19937 rng(24);
    const int32_t extents[] = {3, 40, 700, 9000, 65000};
    const double densities[] = {1.2, 3.0, 16.0};
    const SweepPath was = sweepPath();
    for (SweepPath path : {SweepPath::Scalar, SweepPath::Avx512}) {
        if (!setSweepPath(path)) continue;
        for (int32_t extent : extents)
            for (double q : densities)
                for (int kind = 0; kind < 5; ++kind) {
                    if (extent * q > 150000) continue;  // seconds a sweep, and no new case
                    // Corner rows about row 200, spanning at most 200 rows;
                    // columns spanning `extent` about the frame's middle.
                    std::uniform_int_distribution<int32_t> col(320 - extent / 2,
                                                               320 - extent / 2 + extent);
                    std::uniform_int_distribution<int32_t> row(200, 200 + std::min(extent, 200));
                    const Quad c{col(rng), row(rng), col(rng), row(rng),
                                 col(rng), row(rng), col(rng), row(rng)};
                    const int32_t ys[] = {c.y1, c.y2, c.y3, c.y4};
                    const int32_t xs[] = {c.x1, c.x2, c.x3, c.x4};
                    const auto [y0, y1] = std::minmax_element(std::begin(ys), std::end(ys));
                    const auto [x0, x1] = std::minmax_element(std::begin(xs), std::end(xs));
                    const int64_t margin =
                        reachMargin(std::max(int64_t{*x1} - *x0, int64_t{*y1} - *y0), q);
                    for (int j = 1; j <= 4; ++j) oo[j].z = 10.0 * j;
                    std::fill(s->q.begin(), s->q.end(), kUnset);
                    std::fill(s->ZB.begin(), s->ZB.end(), kDepthClear);
                    switch (kind) {
                        case 0:
                            sweepFill(frame(), c, *t, q);
                            break;
                        case 1:
                            depthSweepFillLit(frame(), c, *t, q, oo, 0.5);
                            break;
                        case 2:
                            twoTriangleFill(frame(), e, c, *t);
                            break;
                        case 3:
                            fastLine(frame(), c.x1, c.y1, c.x4, c.y4, 0x00FA00);
                            break;
                        case 4:
                            smoothLine(frame(), c.x1, c.y1, c.x4, c.y4, 0x00FA00);
                            break;
                    }
                    const auto [top, bottom] = writtenRows(*s);
                    if (top > bottom) continue;
                    EXPECT_GE(top, *y0 - margin) << "kind " << kind << " extent " << extent;
                    EXPECT_LE(bottom, *y1 + margin) << "kind " << kind << " extent " << extent;
                }
    }
    setSweepPath(was);
}

// The margin grows with a polygon's extent and its density, and never
// passes the bound every polygon within the 16.16 range keeps.
TEST(ReachMarginBound, GrowsWithExtentAndDensityUpToTheWholeRangesBound) {
    EXPECT_EQ(reachMargin(0, 1.2), 3);
    EXPECT_EQ(reachMargin(1000, 3.0), 3);
    EXPECT_GT(reachMargin(65535, 16.0), reachMargin(65535, 1.2));
    EXPECT_LE(reachMargin(65535, 16.0), kReachMargin);
    EXPECT_EQ(reachMargin(int64_t{1} << 40, 16.0), kReachMargin);
    EXPECT_EQ(reachMargin(100, std::nan("")), 3);
}

}  // namespace
}  // namespace kv
