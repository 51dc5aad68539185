#include "render/band_count.h"

#include <gtest/gtest.h>

#include <vector>

namespace kv {
namespace {

// Judged work by row: `polygons` polygons of `samples` samples each, every
// one spanning rows top..bottom of a frame of `rows` rows.
struct Rows {
    std::vector<double> work;
    std::vector<int32_t> crossing;
    int32_t top, bottom;
    Rows(int32_t rows, int32_t top, int32_t bottom, double polygons, double samples)
        : work(static_cast<size_t>(rows)),
          crossing(static_cast<size_t>(rows)),
          top(top),
          bottom(bottom) {
        const double span = bottom - top + 1.0;
        for (int32_t y = top; y <= bottom; ++y) {
            work[static_cast<size_t>(y)] = polygons * (kPolygonSetUp + samples) / span;
            if (y > top) crossing[static_cast<size_t>(y)] = static_cast<int32_t>(polygons);
        }
    }
    BandJudgement judged() const {
        return {work.data(), crossing.data(), static_cast<int32_t>(work.size()), top, bottom};
    }
};

TEST(BandCount, FollowsTheWorkAndWhatExtraBandsRepay) {
    struct Case {
        const char* what;
        Rows rows;
        int fewest, most, lo, hi;
    } cases[] = {
        // Quads filling the frame, millions of samples: a band per part.
        {"fill-rate frame", Rows(768, 0, 767, 100, 200e3), 4, 15, 15, 15},
        // A handful of small polygons: the fewest bands.
        {"light frame", Rows(768, 300, 310, 20, 30), 4, 15, 4, 4},
        // Thousands of thin polygons crossing all of four rows: every band
        // sets all of them up again, so no more bands than rows.
        {"ribbon four rows high", Rows(768, 380, 383, 10000, 10), 2, 15, 2, 4},
        // Fewer parts than the fewest bands: one per part.
        {"two parts", Rows(768, 0, 767, 100, 200e3), 4, 2, 2, 2},
        {"one part", Rows(768, 0, 767, 100, 200e3), 4, 1, 1, 1},
    };
    for (const Case& c : cases) {
        const BandChoice choice = bestBandCount(c.rows.judged(), c.fewest, c.most);
        const int n = choice.bands;
        EXPECT_EQ(choice.cost, bandsCost(c.rows.judged(), n)) << c.what;
        EXPECT_GE(n, c.lo) << c.what;
        EXPECT_LE(n, c.hi) << c.what;
    }
}

// The bands split the rows in order, each row in exactly one band, at the
// shares asked, the last band taking what is left; rows outside the judged
// ones go with the first and the last band, and a frame with no judged
// rows is the first band's.
TEST(BandCount, BandsCoverEveryRowOnceAtTheirShares) {
    const std::vector<double> work = {0, 1, 1, 1, 1, 4, 4, 0, 0, 1, 1, 0};
    const std::vector<int32_t> none(work.size());
    const double shares[] = {0.25, 0.25, 0.5};
    struct Case {
        int32_t first, last;
        std::vector<int32_t> tops, bottoms;
        std::vector<double> done;
    } cases[] = {
        {1, 10, {0, 5, 6}, {4, 5, 11}, {4, 4, 6}},
        {0, 11, {0, 5, 6}, {4, 5, 11}, {4, 4, 6}},
        {1, 0, {0, 12, 12}, {11, 11, 11}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        std::vector<int32_t> tops, bottoms;
        std::vector<double> done;
        const BandJudgement j{work.data(), none.data(), 12, c.first, c.last};
        forEachBand(
            j, 3, [&](int k) { return shares[k]; },
            [&](int32_t top, int32_t bottom, double w) {
                tops.push_back(top);
                bottoms.push_back(bottom);
                done.push_back(w);
            });
        EXPECT_EQ(tops, c.tops) << c.first << ".." << c.last;
        EXPECT_EQ(bottoms, c.bottoms) << c.first << ".." << c.last;
        EXPECT_EQ(done, c.done) << c.first << ".." << c.last;
    }
}

}  // namespace
}  // namespace kv
