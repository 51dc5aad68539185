#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <utility>
#include <vector>

#include "raster/sweep_path.h"
#include "test_support.h"

namespace kv {
namespace {

// Puts polygons at the given mean depths (flat, all corners at that z).
void placeAtDepths(State& s, const std::vector<double>& depths) {
    s.p = static_cast<int32_t>(depths.size());
    for (int32_t i = 1; i <= s.p; ++i) {
        s.c[i] = 1;
        for (int j = 1; j <= 4; ++j) s.a[i][j] = {0, 0, depths[i - 1]};
    }
}

// Polygon 1..n's mean depths, as the projection leaves them.
void placeAtDepths(DrawOrder& order, const std::vector<double>& depths) {
    for (size_t i = 0; i < depths.size(); ++i) order.la[i + 1] = depths[i];
}

// The draw order k[1..p] of polygons at the given mean depths.
std::vector<int32_t> drawOrder(const std::vector<double>& depths, int workers = 1,
                               bool fileOrder = false) {
    auto order = std::make_unique<DrawOrder>();
    placeAtDepths(*order, depths);
    WorkerPool pool(workers);
    const auto p = static_cast<int32_t>(depths.size());
    order->settle(p, fileOrder, pool);
    return std::vector<int32_t>(order->k.begin() + 1, order->k.begin() + 1 + p);
}

TEST(PolygonOrder, FarthestFirstWithThePartitionsTieOrder) {
    struct Case {
        std::vector<double> depths;
        std::vector<int32_t> order;
    } cases[] = {
        {{5, 5, 5, 5}, {3, 4, 1, 2}},
        {{1, 3, 2, 3}, {4, 2, 3, 1}},
        {{1, 2, 3, 4, 5}, {5, 4, 3, 2, 1}},
        {{7}, {1}},
    };
    for (const auto& c : cases) EXPECT_EQ(drawOrder(c.depths), c.order);
}

TEST(PolygonOrder, DepthBufferKeepsFileOrder) {
    EXPECT_EQ(drawOrder({1, 3, 2, 3}, 1, true), (std::vector<int32_t>{1, 2, 3, 4}));
}

// The quicksort of the draw order as the program defines it, on mean depths
// la[1..p], farthest first: the order every frame must come out in.
void referenceSort(const std::vector<double>& la, std::vector<int32_t>& k, int32_t l, int32_t r) {
    int32_t i = l, j = r;
    const double x = la[k[(l + r) / 2]];
    do {
        while (la[k[i]] > x) ++i;
        while (x > la[k[j]]) --j;
        if (i <= j) std::swap(k[i++], k[j--]);
    } while (i <= j);
    if (l < j) referenceSort(la, k, l, j);
    if (i < r) referenceSort(la, k, i, r);
}

std::vector<int32_t> referenceOrder(const std::vector<double>& depths) {
    const auto p = static_cast<int32_t>(depths.size());
    std::vector<double> la(depths.size() + 1);
    std::copy(depths.begin(), depths.end(), la.begin() + 1);
    std::vector<int32_t> k(depths.size() + 1);
    for (int32_t i = 1; i <= p; ++i) k[i] = i;
    referenceSort(la, k, 1, p);
    return std::vector<int32_t>(k.begin() + 1, k.end());
}

// Large scenes in the quicksort's order, whether their depths are all
// distinct (sorted another way) or not: ties, zeros of both signs, a NaN,
// negative and infinite depths, depths bunched up; with one worker and
// with two, on every path the processor offers (the vector scans stop
// where the one-by-one ones do, also at a range's ends).
TEST(PolygonOrder, LargeScenesKeepTheQuicksortsOrder) {
    std::mt19937_64 rng(11);
    const auto spread = [&](int n, double lo, double hi) {
        std::uniform_real_distribution<double> d(lo, hi);
        std::vector<double> v(n);
        for (double& x : v) x = d(rng);
        return v;
    };
    const auto fewValues = [&](int n, int values) {
        std::uniform_int_distribution<int> d(0, values - 1);
        std::vector<double> v(n);
        for (double& x : v) x = 100.0 + d(rng) * 0.5;
        return v;
    };
    auto zeros = spread(3000, -50, 50);
    zeros[17] = 0.0;
    zeros[2999] = -0.0;
    auto nan = spread(3000, 1, 900);
    nan[1234] = std::nan("");
    auto oneTie = spread(kMaxPolys, 200, 600);
    oneTie[5] = oneTie[9000];
    // Most depths bunched into a sliver of the range (a few buckets of the
    // bucket sort), a few far off; and depths at both infinities.
    auto bunched = spread(kMaxPolys, 300, 300 + 1e-9);
    for (int i = 0; i < 50; ++i) bunched[i * 97] = 1e6 + i;
    auto infinite = spread(500, -10, 10);
    infinite[3] = INFINITY;
    infinite[400] = -INFINITY;
    const std::vector<double> cases[] = {spread(kMaxPolys, 200, 600),
                                         spread(300, -1e9, 1e9),
                                         fewValues(5000, 50),
                                         fewValues(3000, 2),
                                         fewValues(700, 1),
                                         zeros,
                                         nan,
                                         oneTie,
                                         bunched,
                                         infinite,
                                         spread(2, 1, 2),
                                         {3, 3, 1, 3, 2, 3, 3, 3, 3, 1, 3}};
    const SweepPath was = sweepPath();
    std::vector<SweepPath> paths = {SweepPath::Scalar};
    if (sweepPathOffered(SweepPath::Avx512)) paths.push_back(SweepPath::Avx512);
    for (const auto& depths : cases) {
        for (const auto& [workers, path] :
             {std::pair{1, paths.front()}, std::pair{2, paths.front()}, std::pair{1, paths.back()},
              std::pair{2, paths.back()}}) {
            ASSERT_TRUE(setSweepPath(path));
            ASSERT_EQ(drawOrder(depths, workers), referenceOrder(depths))
                << depths.size() << " polygons, " << workers << " workers, path "
                << static_cast<int>(path);
        }
    }
    setSweepPath(was);
}

// One order settled frame after frame, as a turning scene's is: frames
// with equal depths or a NaN between frames of distinct ones, and the
// other way round, each in the quicksort's order.
TEST(PolygonOrder, FramesWithAndWithoutTiesInTurnKeepTheQuicksortsOrder) {
    std::mt19937_64 rng(5);
    const auto frame = [&](int n, bool tie, bool nan) {
        std::uniform_real_distribution<double> d(-40, 40);
        std::vector<double> v(n);
        for (double& x : v) x = d(rng);
        if (tie) v[n / 3] = v[n - 2];
        if (nan) v[n / 2] = std::nan("");
        return v;
    };
    const struct {
        bool tie, nan;
    } frames[] = {{false, false}, {true, false},  {true, false}, {false, false}, {false, false},
                  {false, true},  {false, false}, {true, true},  {false, false}};
    for (const int workers : {1, 2}) {
        auto order = std::make_unique<DrawOrder>();
        WorkerPool pool(workers);
        for (int n = 0; const auto& f : frames) {
            const std::vector<double> depths = frame(n++ % 2 ? 900 : 1500, f.tie, f.nan);
            placeAtDepths(*order, depths);
            const auto p = static_cast<int32_t>(depths.size());
            order->settle(p, false, pool);
            ASSERT_EQ(std::vector<int32_t>(order->k.begin() + 1, order->k.begin() + 1 + p),
                      referenceOrder(depths))
                << "frame " << n << ", " << workers << " workers";
        }
    }
}

// A turning scene keeps its polygons: frame after frame the depths move a
// little, now and then a lot, and now and then two meet or one is NaN.
// Each frame must come out in the quicksort's order whatever way settles it.
TEST(PolygonOrder, ATurningScenesFramesKeepTheQuicksortsOrder) {
    std::mt19937_64 rng(9);
    std::uniform_real_distribution<double> far(-500, 500), near(-0.02, 0.02);
    enum class Step { Nudge, Shuffle, Tie, NaN };
    const Step steps[] = {Step::Nudge, Step::Nudge,   Step::Shuffle, Step::Nudge, Step::Nudge,
                          Step::Tie,   Step::Nudge,   Step::Nudge,   Step::NaN,   Step::Nudge,
                          Step::Nudge, Step::Shuffle, Step::Shuffle, Step::Nudge};
    for (const int workers : {1, 2}) {
        auto order = std::make_unique<DrawOrder>();
        WorkerPool pool(workers);
        std::vector<double> depths(2000);
        for (double& d : depths) d = far(rng);
        for (int n = 0; const Step step : steps) {
            std::vector<double> now = depths;
            for (double& d : now) d = step == Step::Shuffle ? far(rng) : d + near(rng);
            if (step == Step::Tie) now[7] = now[1500];
            if (step == Step::NaN) now[99] = std::nan("");
            if (step != Step::Tie && step != Step::NaN) depths = now;
            placeAtDepths(*order, now);
            order->settle(static_cast<int32_t>(now.size()), false, pool);
            ASSERT_EQ(std::vector<int32_t>(order->k.begin() + 1, order->k.begin() + 1 + 2000),
                      referenceOrder(now))
                << "frame " << n << ", " << workers << " workers";
            ++n;
        }
    }
}

// The pass ends with the busy flag clear, with or without polygons: the
// frame is presented next, and a move on the UI side waits for the flag.
TEST(PolygonPass, BusyFlagEndsClear) {
    for (int32_t polygons : {0, 1}) {
        auto s = test::makeState();
        s->p = polygons;
        s->c[1] = 1;
        s->u = 1;
        for (int j = 1; j <= 4; ++j) s->a[1][j] = {double(j % 2), double(j / 3), 10.0};
        Renderer r(*s);
        for (const bool fsaa : {false, true}) {
            s->fsaaChecked = fsaa;
            r.drawFrame(static_cast<int32_t>(s->q.size()));
            EXPECT_FALSE(s->rott) << polygons << " polygons, a whole frame, fsaa " << fsaa;
        }
    }
}

TEST(PolygonPass, PolygonWithoutAValidSlotOrProjectionIsNotDrawn) {
    auto s = test::makeState();
    Renderer r(*s);
    s->b[1][0].fill(0x111111);
    placeAtDepths(*s, {10, 10});
    s->a[1][2].x = 1;
    s->c[1] = 0;       // a slot a failed load may leave behind
    s->a[2][3].z = 0;  // a corner in the eye's plane
    test::drawOnce(r, 640 * 480);
    EXPECT_TRUE(std::all_of(s->q.begin(), s->q.end(), [](uint32_t v) { return v == 0; }));
}

TEST(Lighting, ProfileTableMatchesItsWorkedValues) {
    State s;
    const std::pair<int, double> values[] = {
        {0, 0.000593},   {1, 0.088477},   {2, 0.152989},   {16, 0.477312},  {32, 0.657573},
        {64, 0.864217},  {127, 0.999937}, {128, 0.999995}, {129, 0.999988}, {192, 0.86792},
        {224, 0.665378}, {240, 0.490793}, {254, 0.195728}, {255, 0.152404}, {256, 0.087886}};
    for (const auto& [i, v] : values) EXPECT_NEAR(s.LaR[i], v, 0.0000005) << i;
}

TEST(Lighting, BrightnessByFacing) {
    auto s = test::makeState();
    Renderer r(*s);
    const auto quad = [](coord3d p1, coord3d p2, coord3d p3) {
        poly q;
        q[1] = p1;
        q[2] = p2;
        q[3] = p3;
        q[4] = p3;
        return q;
    };
    const double facing = 0.9 * s->LaR[128] * s->LaR[128] + 0.1;
    EXPECT_DOUBLE_EQ(r.Calcl(quad({0, 0, 5}, {1, 0, 5}, {0, 1, 5})), facing);
    EXPECT_NEAR(facing, 0.999991, 1e-6);
    EXPECT_NEAR(r.Calcl(quad({0, 0, 5}, {1, 0, 5}, {0, 0, 6})), 0.100047, 1e-6);  // floor
    EXPECT_NEAR(r.Calcl(quad({0, 0, 5}, {0, 1, 5}, {0, 0, 6})), 0.100534, 1e-6);  // wall
    const double degenerate = 0.9 * s->LaR[128] * s->LaR[0] + 0.1;
    EXPECT_DOUBLE_EQ(r.Calcl(quad({1, 2, 3}, {1, 2, 3}, {4, 5, 6})), degenerate);
    EXPECT_NEAR(degenerate, 0.100534, 1e-6);
}

}  // namespace
}  // namespace kv
