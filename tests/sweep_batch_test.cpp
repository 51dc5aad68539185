#include "raster/sweep_batch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "raster/fills.h"
#include "raster/sweep_path.h"
#include "test_support.h"

namespace kv {
namespace {

constexpr int32_t kW = 320, kH = 240;

struct PathGuard {
    SweepPath was = sweepPath();
    ~PathGuard() { setSweepPath(was); }
};

// How one polygon is filled: its texture, and whether lit by lum.
struct Style {
    const texture* tex;
    bool lit;
    double lum;
};

struct Polygon {
    Quad c;
    Style style;
};

// Many small polygons crowded on each other (later ones win where they
// meet), some with more lines than a batch plans, some across the frame's
// and the bands' edges, some passed over: beyond an edge, or with a corner
// outside the 16.16 range. Each takes one of the styles in turn.
std::vector<Polygon> polygons(const std::vector<Style>& styles) {
    std::vector<Quad> qs = {
        {-200, -100, 900, 50, -150, 600, 800, 700},  // over every edge, many lines
        {300, 100, 330, 100, 300, 140, 330, 140},    // off the right edge
        {-30, 120, 20, 120, -30, 121, 20, 122},      // a ribbon off the left edge
        {-5, -9, -1, -9, -5, -2, -1, -1},            // beyond the top left corner
        {10, 245, 20, 245, 10, 250, 20, 250},        // below the frame
        {40000, 10, 50, 10, 40, 20, 50, 20},         // a corner outside 16.16
        {10, 10, -40000, 10, 10, 20, 20, 20},
        {150, 150, 150, 150, 150, 150, 150, 150},  // a point
    };
    uint32_t seed = 2024;
    const auto next = [&seed](int lo, int hi) {
        seed = seed * 1664525u + 1013904223u;
        return lo + static_cast<int>((seed >> 8) % static_cast<uint32_t>(hi - lo + 1));
    };
    for (int i = 0; i < 400; ++i) {
        const int32_t cx = next(-10, kW + 10), cy = next(-10, kH + 10);
        const int32_t r = i % 13 == 0 ? next(8, 40) : next(0, 6);
        Quad q{};
        for (int32_t* v : {&q.x1, &q.x2, &q.x3, &q.x4}) *v = cx + next(-r, r);
        for (int32_t* v : {&q.y1, &q.y2, &q.y3, &q.y4}) *v = cy + next(-r, r);
        qs.insert(qs.begin() + next(0, static_cast<int>(qs.size())), q);
    }
    std::vector<Polygon> out;
    for (size_t i = 0; i < qs.size(); ++i) out.push_back({qs[i], styles[i % styles.size()]});
    return out;
}

std::vector<uint32_t> oneByOne(const std::vector<Polygon>& ps, double eq, int top, int bottom) {
    std::vector<uint32_t> q(kW * kH, 0x00ABCDEFu);
    const DrawTarget t{q.data(), nullptr, kW, kW - 1, kH - 1, top, bottom};
    for (const Polygon& p : ps)
        if (p.style.lit)
            sweepFillLit(t, p.c, *p.style.tex, eq, p.style.lum);
        else
            sweepFill(t, p.c, *p.style.tex, eq);
    return q;
}

std::vector<uint32_t> inBatches(const std::vector<Polygon>& ps, double eq, int top, int bottom,
                                int batchSize) {
    std::vector<uint32_t> q(kW * kH, 0x00ABCDEFu);
    const DrawTarget t{q.data(), nullptr, kW, kW - 1, kH - 1, top, bottom};
    QuadBatch b;
    for (const Polygon& p : ps) {
        b.add(p.c, *p.style.tex, p.style.lit, p.style.lum);
        if (b.n == batchSize) {
            sweepFillBatch(t, b, eq);
            b.n = 0;
        }
    }
    if (b.n > 0) sweepFillBatch(t, b, eq);
    return q;
}

// Batches of every size draw exactly the pictures of the fills called one
// polygon at a time on the scalar path, in every band, at every density.
TEST(SweepBatch, BatchesDrawThePolygonByPolygonPicture) {
    if (!sweepPathOffered(SweepPath::Avx512))
        GTEST_SKIP() << "this processor lacks AVX-512: batches run only on the vector path";
    PathGuard guard;
    const auto coords = test::coordTexture();
    const auto solid = std::make_unique<texture>();
    solid->fill(0x00C08040u);
    const std::vector<Style> styles = {{coords.get(), false, 0},  {solid.get(), false, 0},
                                       {coords.get(), true, 0.7}, {solid.get(), true, 1.3},
                                       {coords.get(), true, 9e6}, {solid.get(), true, NAN},
                                       {coords.get(), true, -0.3}};
    const std::vector<Polygon> ps = polygons(styles);
    const std::vector<std::pair<int, int>> bands = {
        {0, kH - 1}, {0, 77}, {78, 160}, {97, 97}, {120, 110}};
    for (double eq : {0.37, 1.2, 3.0, 4.3})
        for (const auto& [top, bottom] : bands) {
            ASSERT_TRUE(setSweepPath(SweepPath::Scalar));
            const std::vector<uint32_t> want = oneByOne(ps, eq, top, bottom);
            ASSERT_TRUE(setSweepPath(SweepPath::Avx512));
            for (int size : {1, 3, QuadBatch::kSize}) {
                const std::string what = "quality " + std::to_string(eq) + " rows " +
                                         std::to_string(top) + ".." + std::to_string(bottom) +
                                         " batches of " + std::to_string(size);
                ASSERT_EQ(inBatches(ps, eq, top, bottom, size), want) << what;
            }
        }
}

}  // namespace
}  // namespace kv
