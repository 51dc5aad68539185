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
    poly depth;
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
    // Corner depths: spread out, and for every fifth polygon one depth for
    // all its corners, shared with others (equal depths keep the first).
    std::vector<Polygon> out;
    for (size_t i = 0; i < qs.size(); ++i) {
        poly depth{};
        for (int k = 1; k <= 4; ++k) depth[k].z = i % 5 == 0 ? 20.0 : next(1, 4000) / 97.0;
        out.push_back({qs[i], styles[i % styles.size()], depth});
    }
    return out;
}

// What a test draws into: the frame and its depth buffer.
struct Picture {
    std::vector<uint32_t> q = std::vector<uint32_t>(kW * kH, 0x00ABCDEFu);
    std::vector<float> zb = std::vector<float>(kW * kH, 30.0f);
    bool operator==(const Picture&) const = default;
};

// How the polygons are drawn: depth-tested or not, with outlines or not.
struct Way {
    bool depth, outlines;
};

// Polygon n's outline, in a colour of its own, drawn after its fill.
void outline(const DrawTarget& t, const Polygon& p, int32_t n) {
    const auto col = static_cast<uint32_t>(n) * 0x010305u;
    fastLine(t, p.c.x1, p.c.y1, p.c.x4, p.c.y4, col);
    fastLine(t, p.c.x2, p.c.y2, p.c.x3, p.c.y3, col);
}

Picture oneByOne(const std::vector<Polygon>& ps, Way way, double eq, int top, int bottom) {
    Picture pic;
    const DrawTarget t{pic.q.data(), pic.zb.data(), kW, kW - 1, kH - 1, top, bottom};
    for (int32_t n = 0; const Polygon& p : ps) {
        const texture& tex = *p.style.tex;
        if (way.depth && p.style.lit)
            depthSweepFillLit(t, p.c, tex, eq, p.depth, p.style.lum);
        else if (way.depth)
            depthSweepFill(t, p.c, tex, eq, p.depth);
        else if (p.style.lit)
            sweepFillLit(t, p.c, tex, eq, p.style.lum);
        else
            sweepFill(t, p.c, tex, eq);
        if (way.outlines) outline(t, p, n);
        ++n;
    }
    return pic;
}

Picture inBatches(const std::vector<Polygon>& ps, Way way, double eq, int top, int bottom,
                  int batchSize) {
    Picture pic;
    const DrawTarget t{pic.q.data(), pic.zb.data(), kW, kW - 1, kH - 1, top, bottom};
    QuadBatch b;
    struct Context {
        const DrawTarget& t;
        const std::vector<Polygon>& ps;
        const QuadBatch& b;
    } context{t, ps, b};
    AfterEach after;
    if (way.outlines)
        after = {[](void* c, int i) {
                     const auto& x = *static_cast<Context*>(c);
                     outline(x.t, x.ps[static_cast<size_t>(x.b.id[i])], x.b.id[i]);
                 },
                 &context};
    const auto flush = [&] {
        if (b.n > 0) (way.depth ? depthSweepFillBatch : sweepFillBatch)(t, b, eq, after);
        b.n = 0;
    };
    for (int32_t n = 0; const Polygon& p : ps) {
        b.add(p.c, *p.style.tex, {p.style.lit, p.style.lum, way.depth ? &p.depth : nullptr}, n++);
        if (b.n == batchSize) flush();
    }
    flush();
    return pic;
}

// Batches of every size draw exactly the pictures of the fills called one
// polygon at a time on the scalar path, with and without depth test and
// outlines, in every band, at every density.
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
    for (const Way way : {Way{false, false}, Way{true, false}, Way{false, true}, Way{true, true}})
        for (double eq : {0.37, 1.2, 3.0, 4.3})
            for (const auto& [top, bottom] : bands) {
                ASSERT_TRUE(setSweepPath(SweepPath::Scalar));
                const Picture want = oneByOne(ps, way, eq, top, bottom);
                ASSERT_TRUE(setSweepPath(SweepPath::Avx512));
                for (int size : {1, 3, QuadBatch::kSize}) {
                    const std::string what = std::string(way.depth ? "depth-tested" : "plain") +
                                             (way.outlines ? " with outlines" : "") + " quality " +
                                             std::to_string(eq) + " rows " + std::to_string(top) +
                                             ".." + std::to_string(bottom) + " batches of " +
                                             std::to_string(size);
                    const Picture got = inBatches(ps, way, eq, top, bottom, size);
                    ASSERT_EQ(got.q, want.q) << what;
                    ASSERT_EQ(got.zb, want.zb) << what;
                }
            }
}

}  // namespace
}  // namespace kv
