#include <gtest/gtest.h>

#include <functional>

#include "fill_fixture.h"

namespace kv {
namespace {

// Which polygons the four sweep fills skip before sweeping: only those whose
// corners all lie beyond one edge of the 640 x 480 frame.
struct SweepRejection : test::FillFixture {
    using Fill = std::function<void(const DrawTarget&, const Quad&, const texture&, const poly&)>;
    struct Named {
        const char* name;
        Fill fill;
        int drawnOnAFullFrame;  // the depth-tested fills never draw the last column and row
    };
    static std::vector<Named> fills() {
        return {
            {"sweepFill",
             [](const DrawTarget& d, const Quad& c, const texture& t, const poly&) {
                 sweepFill(d, c, t, quality::kLow);
             },
             640 * 480},
            {"sweepFillLit",
             [](const DrawTarget& d, const Quad& c, const texture& t, const poly&) {
                 sweepFillLit(d, c, t, quality::kLow, 1.0);
             },
             640 * 480},
            {"depthSweepFill",
             [](const DrawTarget& d, const Quad& c, const texture& t, const poly& z) {
                 depthSweepFill(d, c, t, quality::kLow, z);
             },
             639 * 479},
            {"depthSweepFillLit",
             [](const DrawTarget& d, const Quad& c, const texture& t, const poly& z) {
                 depthSweepFillLit(d, c, t, quality::kLow, z, 1.0);
             },
             639 * 479},
        };
    }
    void draw(const Named& f, const int32_t (&c)[8]) {
        SetUp();
        std::fill(s->ZB.begin(), s->ZB.end(), kDepthClear);
        for (int k = 1; k <= 4; ++k) oo[k].z = 10;
        f.fill(frame(), {c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7]}, *t, oo);
    }
};

TEST_F(SweepRejection, PolygonsSpanningTheFrameWithEveryCornerOutsideAreDrawn) {
    const int32_t spans[][8] = {
        {-100, -100, 800, -100, -100, 600, 800, 600},  // a wall just in front of the eye
        {800, 600, -100, 600, 800, -100, -100, -100},  // the same, corners reversed
    };
    for (const Named& f : fills())
        for (const auto& c : spans) {
            draw(f, c);
            EXPECT_EQ(written(), f.drawnOnAFullFrame) << f.name << " corner 1 at " << c[0];
        }
}

TEST_F(SweepRejection, PolygonsBeyondOneEdgeDrawNothing) {
    const int32_t beyond[][8] = {
        {-300, -50, -1, -50, -300, 600, -1, 600},  // left of column 0
        {640, -50, 900, -50, 640, 600, 900, 600},  // right of column 639
        {-50, -300, 700, -300, -50, -1, 700, -1},  // above row 0
        {-50, 480, 700, 480, -50, 900, 700, 900},  // below row 479
    };
    for (const Named& f : fills())
        for (const auto& c : beyond) {
            draw(f, c);
            EXPECT_EQ(written(), 0) << f.name << " corner 1 at " << c[0] << "," << c[1];
        }
}

}  // namespace
}  // namespace kv
