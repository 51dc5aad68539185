#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "raster/fills.h"
#include "raster/sweep.h"
#include "test_support.h"

namespace kv::test {

// A 640 x 480 frame whose every pixel (the spare rows past the frame too)
// holds kUnset, the coordinate texture, the corner depths oo the
// depth-tested fills take and the two-triangle fill's edge tables, for
// fill tests that look at exactly which pixels a call writes.
struct FillFixture : ::testing::Test {
    static constexpr uint32_t kUnset = 0xDEADBEu;
    std::unique_ptr<State> s = makeState();
    std::unique_ptr<texture> t = coordTexture();
    poly oo{};
    std::vector<XKType> L = std::vector<XKType>(kEdgeRows), R = std::vector<XKType>(kEdgeRows);
    EdgeTables e{L.data(), R.data()};
    void SetUp() override { std::fill(s->q.begin(), s->q.end(), kUnset); }
    DrawTarget frame() const { return wholeFrame(*s); }
    int written() const {
        return static_cast<int>(
            std::count_if(s->q.begin(), s->q.end(), [](uint32_t v) { return v != kUnset; }));
    }
    // Exactly the pixels of the rectangle x0..x1, y0..y1 (ends included)
    // were written, and nothing else.
    void expectWrittenExactly(int x0, int y0, int x1, int y1) const {
        for (int y = 0; y <= s->my; ++y)
            for (int x = 0; x <= s->mx; ++x) {
                const bool inside = x >= x0 && x <= x1 && y >= y0 && y <= y1;
                ASSERT_EQ(pixel(*s, x, y) != kUnset, inside) << x << "," << y;
            }
        EXPECT_EQ(written(), (x1 - x0 + 1) * (y1 - y0 + 1));
    }
};

}  // namespace kv::test
