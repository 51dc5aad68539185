#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "raster/fills.h"
#include "raster/sweep.h"
#include "raster/sweep_path.h"
#include "test_support.h"

namespace kv {
namespace {

constexpr int32_t kW = 640, kH = 480;
constexpr uint32_t kUnset = 0xDEADBEu;

// Restores the path the process started with.
struct PathGuard {
    SweepPath was = sweepPath();
    ~PathGuard() { setSweepPath(was); }
};

struct Picture {
    std::vector<uint32_t> q = std::vector<uint32_t>(kW * kH, kUnset);
    std::vector<float> zb = std::vector<float>(kW * kH, 1e30f);
};

// Corner depths of the depth-tested fills: z[k - 1] for corner k, plus
// spread times a share that differs from quad to quad.
struct Depths {
    const char* name;
    std::array<double, 4> z;
    double spread;
};

// Depths on one scale for all quads, on which they overlap each other at
// equal depths, and depth steps along the sample lines of every kind.
const std::vector<Depths> kDepthCases = {
    {"Varied", {1, 1, 1, 1}, 1.0},
    {"Flat", {5, 5, 5, 5}, 0},                          // step 0
    {"RisingAcross", {1, 9, 1, 9}, 0.25},               // steps > 0 along the lines
    {"FallingAcross", {9, 1, 9, 1}, 0.25},              // steps < 0
    {"AlongSides", {1, 1, 9, 9}, 0},                    // a depth per line
    {"Tiny", {1000, 1000.0005, 1000.001, 1000}, 1e-4},  // depth + step == depth
    {"FallingPastTwo", {-1.99999, -2.00002, -1.99999, -2.00002}, 1e-6},  // falls, then stays
    {"RisingPastTwo", {1.99999, 2.00002, 1.99999, 2.00002}, 1e-6},       // rises, then stays
    {"FallingToTwo", {2.00002, 1.99999, 2.00002, 1.99999}, 1e-6},        // stays, then falls
    {"BelowMinusOne", {-5, -4, -3, -2}, 0.5},   // drawn on the last column and row too
    {"AcrossMinusOne", {-3, 1, -2, 0.5}, 0.3},  // there in part
    {"BackAcrossMinusOne", {1, -3, 0.5, -2}, 0.3},
    {"Huge", {-3.4e38, 3.4e38, 3.4e38, -3.4e38}, 0},
    {"NaN", {1, 2, 3, NAN}, 1.0},
    {"Infinite", {1, INFINITY, 2, 3}, 1.0},
    {"MinusInfinite", {-INFINITY, 1, 2, 3}, 1.0},
};

// One of the four sweep fills; lum < 0 picks the unlit ones, depth the
// depth-tested ones, with corner depths of depths.
struct Fill {
    bool lit, depth;
    double lum;
    Depths depths = kDepthCases[0];
};

// Quadrilaterals whose sample lines are short and long, run right, left,
// up, down and along the rows, cross the frame's edges and lie on each
// other (so several samples, and several polygons, meet on one pixel).
std::vector<Quad> quads() {
    std::vector<Quad> qs = {
        {10, 10, 400, 12, 12, 40, 402, 44},          // wide, lines along the rows
        {600, 300, 30, 290, 610, 330, 25, 320},      // the same, running left
        {100, 20, 104, 470, 130, 22, 128, 466},      // tall and thin: lines down the columns
        {50, 460, 300, 200, 60, 470, 310, 210},      // diagonal lines
        {-200, -100, 900, 50, -150, 600, 800, 700},  // over every edge
        {630, 100, 700, 100, 630, 140, 700, 140},    // off the right edge
        {-30, 250, 20, 250, -30, 251, 20, 252},      // a thin ribbon off the left edge
        {5, 5, 6, 5, 5, 6, 6, 6},                    // one or two pixels
        {300, 300, 300, 300, 300, 300, 300, 300},    // a point
        {200, 100, 217, 103, 199, 118, 216, 120},    // a small quad: lines under a vector
        {639, 0, 0, 479, 639, 5, 0, 476},            // corner to corner
        {400, 400, 403, 400, 400, 403, 403, 404},    // a relief's cell: a few short lines
    };
    uint32_t seed = 12345;
    const auto next = [&seed](int lo, int hi) {
        seed = seed * 1664525u + 1013904223u;
        return lo + static_cast<int>((seed >> 8) % static_cast<uint32_t>(hi - lo + 1));
    };
    for (int i = 0; i < 16; ++i) {  // about a tenth of the frame each, some over its edges
        const int32_t cx = next(-50, 690), cy = next(-50, 530);
        Quad q{};
        for (int32_t* v : {&q.x1, &q.x2, &q.x3, &q.x4}) *v = cx + next(-90, 90);
        for (int32_t* v : {&q.y1, &q.y2, &q.y3, &q.y4}) *v = cy + next(-70, 70);
        qs.push_back(q);
    }
    return qs;
}

// Every quad drawn with fill into each band of rows in turn (a band's
// edges clip like the frame's), at quality eq, on the path given.
Picture draw(SweepPath path, const Fill& f, double eq,
             const std::vector<std::pair<int, int>>& bands, const texture& tex) {
    EXPECT_TRUE(setSweepPath(path));
    Picture p;
    poly depth{};
    int n = 0;
    for (const auto& [top, bottom] : bands)
        for (const Quad& c : quads()) {
            const DrawTarget t{p.q.data(), p.zb.data(), kW, kW - 1, kH - 1, top, bottom};
            for (int k = 1; k <= 4; ++k)
                depth[k].z = f.depths.z[k - 1] + f.depths.spread * ((n * 7 + k * 3) % 11) / 3.0;
            ++n;
            if (f.depth && f.lit) depthSweepFillLit(t, c, tex, eq, depth, f.lum);
            if (f.depth && !f.lit) depthSweepFill(t, c, tex, eq, depth);
            if (!f.depth && f.lit) sweepFillLit(t, c, tex, eq, f.lum);
            if (!f.depth && !f.lit) sweepFill(t, c, tex, eq);
        }
    return p;
}

std::vector<uint32_t> bitsOf(const std::vector<float>& v) {
    std::vector<uint32_t> bits(v.size());
    std::transform(v.begin(), v.end(), bits.begin(),
                   [](float f) { return std::bit_cast<uint32_t>(f); });
    return bits;
}

void PrintTo(const Fill& f, std::ostream* os) {
    *os << (f.lit ? "lit " : "plain ") << (f.depth ? f.depths.name : "") << " lum " << f.lum;
}

// Each fill is a test of its own, so that the cases spread over the cores.
class SweepPathsFill : public ::testing::TestWithParam<Fill> {};

TEST_P(SweepPathsFill, EveryOfferedPathDrawsTheScalarPicture) {
    if (!sweepPathOffered(SweepPath::Avx512))
        GTEST_SKIP() << "this processor lacks AVX-512: only the scalar path runs here";
    PathGuard guard;
    const auto tex = test::coordTexture();
    const std::vector<std::vector<std::pair<int, int>>> bandings = {
        {{0, kH - 1}},
        {{0, 200}, {201, 333}, {334, kH - 1}},
        {{97, 97}, {250, 240}},  // one row, and an empty band
    };
    const Fill& f = GetParam();
    // Non-finite corner depths leave most samples undrawn: a picture may
    // stay blank, but not all of them.
    const bool finite = std::all_of(f.depths.z.begin(), f.depths.z.end(),
                                    [](double z) { return std::isfinite(z); });
    bool drew = false;
    for (double eq : {0.37, 1.2, 1.8, 3.0, 4.3})
        for (size_t b = 0; b < bandings.size(); ++b) {
            const Picture scalar = draw(SweepPath::Scalar, f, eq, bandings[b], *tex);
            const Picture vector = draw(SweepPath::Avx512, f, eq, bandings[b], *tex);
            const std::string what =
                " quality " + std::to_string(eq) + " banding " + std::to_string(b);
            const bool blank = scalar.q == Picture{}.q;
            ASSERT_FALSE(blank && finite) << what;
            drew = drew || !blank;
            ASSERT_EQ(vector.q, scalar.q) << what;
            ASSERT_EQ(bitsOf(vector.zb), bitsOf(scalar.zb)) << what;  // -0 is not 0 here
        }
    EXPECT_TRUE(drew);
}

// A texture of one colour that fill() made is drawn without reading its
// texels: the colour is worked out once. The pictures must be those of the
// same colour written texel by texel, on every offered path.
TEST_P(SweepPathsFill, AOneColourTextureDrawsAsItsTexels) {
    PathGuard guard;
    const Fill& f = GetParam();
    const auto known = std::make_unique<texture>(), written = std::make_unique<texture>();
    known->fill(0x00C08040u);
    for (int u = 0; u < kTexSize; ++u)
        for (int v = 0; v < kTexSize; ++v) (*written)[u][v] = 0x00C08040u;
    ASSERT_TRUE(known->solid());
    ASSERT_FALSE(written->solid());
    const std::vector<std::vector<std::pair<int, int>>> bandings = {
        {{0, kH - 1}}, {{0, 200}, {201, 333}, {334, kH - 1}}};
    std::vector<SweepPath> paths = {SweepPath::Scalar};
    if (sweepPathOffered(SweepPath::Avx512)) paths.push_back(SweepPath::Avx512);
    for (double eq : {0.37, 1.8, 4.3})
        for (size_t b = 0; b < bandings.size(); ++b) {
            const Picture want = draw(SweepPath::Scalar, f, eq, bandings[b], *written);
            for (const SweepPath path : paths) {
                const Picture got = draw(path, f, eq, bandings[b], *known);
                const std::string what = " path " + std::to_string(static_cast<int>(path)) +
                                         " quality " + std::to_string(eq) + " banding " +
                                         std::to_string(b);
                ASSERT_EQ(got.q, want.q) << what;
                ASSERT_EQ(bitsOf(got.zb), bitsOf(want.zb)) << what;
            }
        }
}

// The plain and lit fills, and both depth-tested ones with every case of
// depths; the lit depth-tested one with brightnesses of every kind too.
std::vector<Fill> fills() {
    std::vector<Fill> all = {
        Fill{false, false, 0},  Fill{true, false, 0.5},  Fill{true, false, 0.999991},
        Fill{true, false, 1.7}, Fill{true, false, -0.3}, Fill{true, false, 9e6},
        Fill{true, false, NAN}, Fill{true, true, NAN},   Fill{true, true, -0.3},
        Fill{true, true, 1.7},  Fill{true, true, 9e6}};
    for (const Depths& d : kDepthCases) {
        all.push_back(Fill{false, true, 0, d});
        all.push_back(Fill{true, true, 0.7, d});
    }
    return all;
}

INSTANTIATE_TEST_SUITE_P(Fills, SweepPathsFill, ::testing::ValuesIn(fills()),
                         [](const ::testing::TestParamInfo<Fill>& param) {
                             const Fill& f = param.param;
                             std::string name = std::string(f.lit ? "Lit" : "Plain");
                             if (f.depth) name += std::string("Depth") + f.depths.name;
                             return name + "_" + std::to_string(param.index);
                         });

// Every quad's four edges and its diagonals as anti-aliased lines, over a
// noisy frame (the blends read what is there), in each band of rows.
Picture drawLines(SweepPath path, const std::vector<std::pair<int, int>>& bands, uint32_t col) {
    EXPECT_TRUE(setSweepPath(path));
    Picture p;
    uint32_t noise = 77;
    for (uint32_t& px : p.q) px = (noise = noise * 1664525u + 1013904223u) >> 4;
    for (const auto& [top, bottom] : bands)
        for (const Quad& c : quads()) {
            const DrawTarget t{p.q.data(), p.zb.data(), kW, kW - 1, kH - 1, top, bottom};
            smoothLine(t, c.x1, c.y1, c.x2, c.y2, col);
            smoothLine(t, c.x2, c.y2, c.x4, c.y4, col);
            smoothLine(t, c.x4, c.y4, c.x3, c.y3, col);
            smoothLine(t, c.x3, c.y3, c.x1, c.y1, col);
            smoothLine(t, c.x1, c.y1, c.x4, c.y4, col);
            smoothLine(t, c.x3, c.y3, c.x2, c.y2, col);
        }
    // Many short and long lines more, each in a colour of its own: a blend
    // rounded in any other way than the scalar one shows in a few of them.
    uint32_t seed = 99;
    const auto next = [&seed](int lo, int hi) {
        seed = seed * 1664525u + 1013904223u;
        return lo + static_cast<int>((seed >> 8) % static_cast<uint32_t>(hi - lo + 1));
    };
    for (const auto& [top, bottom] : bands)
        for (int i = 0; i < 3000; ++i) {
            const DrawTarget t{p.q.data(), p.zb.data(), kW, kW - 1, kH - 1, top, bottom};
            const int32_t x = next(-20, kW + 20), y = next(-20, kH + 20), reach = next(1, 200);
            const auto c = static_cast<uint32_t>(next(0, 0xFFFFFF)) ^ col;
            smoothLine(t, x, y, x + next(-reach, reach), y + next(-reach, reach), c);
        }
    return p;
}

TEST(SweepPaths, SmoothLinesOnEveryOfferedPathMatchTheScalarOnes) {
    if (!sweepPathOffered(SweepPath::Avx512))
        GTEST_SKIP() << "this processor lacks AVX-512: only the scalar path runs here";
    PathGuard guard;
    const std::vector<std::vector<std::pair<int, int>>> bandings = {
        {{0, kH - 1}},
        {{0, 200}, {201, 333}, {334, kH - 1}},
        {{97, 97}, {250, 240}},
    };
    // A colour with a top byte too: its red share then reaches past 255.
    for (const uint32_t col : {0x00FF8040u, 0x7F10E0F0u})
        for (size_t b = 0; b < bandings.size(); ++b) {
            const Picture scalar = drawLines(SweepPath::Scalar, bandings[b], col);
            const Picture vector = drawLines(SweepPath::Avx512, bandings[b], col);
            ASSERT_EQ(vector.q, scalar.q) << std::hex << col << " banding " << b;
        }
}

TEST(SweepPaths, KnownPathsAndTheirChoice) {
    PathGuard guard;
    EXPECT_TRUE(sweepPathOffered(SweepPath::Scalar));
    EXPECT_TRUE(setSweepPath(SweepPath::Scalar));
    EXPECT_EQ(sweepPath(), SweepPath::Scalar);
    EXPECT_EQ(setSweepPath(SweepPath::Avx512), sweepPathOffered(SweepPath::Avx512));
    EXPECT_EQ(sweepPath() == SweepPath::Avx512, sweepPathOffered(SweepPath::Avx512));
}

}  // namespace
}  // namespace kv
