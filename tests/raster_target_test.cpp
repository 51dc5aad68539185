#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "raster/fills.h"
#include "raster/sweep.h"
#include "test_support.h"

namespace kv {
namespace {

using test::coordTexture;

constexpr uint32_t kUnset = 0xDEADBEu;
constexpr float kFar = 1000.0f;
constexpr int kW = 40, kH = 30;

// The rasterizer's own kind of target: a 40 x 30 frame and its depth
// values in plain vectors with rows mv pixels apart (columns 40.. of a row
// are not the frame's), and the two-triangle fill's edge tables. No viewer
// state at all.
struct SmallFrame {
    explicit SmallFrame(uint32_t stride) : mv(stride) {}
    uint32_t mv;
    std::vector<uint32_t> q = std::vector<uint32_t>(mv * kH, kUnset);
    std::vector<float> zb = std::vector<float>(mv * kH, kFar);
    std::vector<XKType> L = std::vector<XKType>(kEdgeRows), R = std::vector<XKType>(kEdgeRows);
    DrawTarget target() { return {q.data(), zb.data(), mv, kW - 1, kH - 1, 0, kH - 1}; }
};

enum class Call { Sweep, SweepLit, DepthSweep, DepthSweepLit, TwoTriangles, FastLine, SmoothLine };

struct Case {
    std::string name;
    Call call;
    Quad c;
};

// Corner depths for the depth-tested fills: nearer than the cleared depth
// at one corner only, so the test passes part of the polygon.
poly slopedDepths() {
    poly d;
    d[1] = {0, 0, 5};
    d[2] = {0, 0, 2000};
    d[3] = {0, 0, 900};
    d[4] = {0, 0, 1500};
    return d;
}

void rasterCall(const Case& k, SmallFrame& f, const texture& t, const poly& depth) {
    const DrawTarget d = f.target();
    EdgeTables e{f.L.data(), f.R.data()};
    switch (k.call) {
        case Call::Sweep:
            return sweepFill(d, k.c, t, 1.8);
        case Call::SweepLit:
            return sweepFillLit(d, k.c, t, 1.8, 0.6);
        case Call::DepthSweep:
            return depthSweepFill(d, k.c, t, 1.8, depth);
        case Call::DepthSweepLit:
            return depthSweepFillLit(d, k.c, t, 1.8, depth, 0.6);
        case Call::TwoTriangles:
            return twoTriangleFill(d, e, k.c, t);
        case Call::FastLine:
            return fastLine(d, k.c.x1, k.c.y1, k.c.x2, k.c.y2, State::gColor);
        case Call::SmoothLine:
            return smoothLine(d, k.c.x1, k.c.y1, k.c.x2, k.c.y2, State::gColor);
    }
}

// The fills draw into any target they are given: with the frame's rows
// further apart in memory they write the same pixels of the frame, and
// nothing between its rows (the frame's width, not the row stride, clips).
TEST(RasterTarget, FillsFollowTheTargetsRowStride) {
    const std::vector<Case> cases = {
        {"sweep inside", Call::Sweep, {3, 2, 30, 4, 5, 25, 33, 27}},
        {"sweep past every edge", Call::Sweep, {-20, -15, 60, -10, -25, 50, 70, 45}},
        {"lit sweep, twisted", Call::SweepLit, {30, 3, 4, 5, 33, 26, 2, 24}},
        {"depth sweep", Call::DepthSweep, {1, 1, 38, 1, 1, 28, 38, 28}},
        {"lit depth sweep", Call::DepthSweepLit, {-5, 2, 45, 0, 3, 35, 36, 20}},
        {"two triangles", Call::TwoTriangles, {2, 3, 35, 1, 6, 27, 37, 29}},
        {"two triangles clipped", Call::TwoTriangles, {-10, -8, 50, 2, -3, 40, 45, 33}},
        {"fast line", Call::FastLine, {-4, 2, 44, 27, 0, 0, 0, 0}},
        {"anti-aliased line", Call::SmoothLine, {1, 28, 38, 3, 0, 0, 0, 0}},
        {"anti-aliased line on the last column", Call::SmoothLine, {39, 0, 39, 29, 0, 0, 0, 0}},
    };
    const auto t = coordTexture();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        SmallFrame f(kW), wide(kW + 24);
        const poly depth = slopedDepths();
        rasterCall(k, f, *t, depth);
        rasterCall(k, wide, *t, depth);

        int written = 0, differing = 0, between = 0;
        for (int y = 0; y < kH; ++y)
            for (uint32_t x = 0; x < wide.mv; ++x) {
                const uint32_t theirs = wide.q[y * wide.mv + x];
                const float theirDepth = wide.zb[y * wide.mv + x];
                if (x >= kW) {
                    between += theirs != kUnset || theirDepth != kFar;
                    continue;
                }
                const uint32_t mine = f.q[y * kW + x];
                written += mine != kUnset;
                differing += mine != theirs;
                differing += f.zb[y * kW + x] != theirDepth;
            }
        EXPECT_GT(written, 0);
        EXPECT_EQ(differing, 0);
        EXPECT_EQ(between, 0);
    }
}

}  // namespace
}  // namespace kv
