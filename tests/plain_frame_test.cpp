#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <vector>

#include "raster/fills.h"
#include "raster/sweep.h"
#include "test_support.h"

namespace kv {
namespace {

// A frame that is its background alone is not drawn again when q holds it
// already. Whatever happens between two frames, each must equal the frame
// a fresh renderer draws with the same settings.

struct Settings {
    int W = 200;
    int32_t method = kSolidBackground;
    uint32_t solid = 0x123456, top = 0x000000, bottom = 0xFFFFFF;
    bool square = false, fsaa = false, zbuf = false;
};

void apply(State& s, const Settings& k) {
    if (s.mx + 1 != k.W) layoutFrame(s, k.W);
    s.opMethod = k.method;
    s.opSolid = k.solid;
    s.opGrad1 = k.top;
    s.opGrad2 = k.bottom;
    s.fsaaChecked = k.fsaa;
    s.zBufferOn = k.zbuf;
    s.p = 0;
    if (k.square) test::oneSquare(s);
}

// The frame a new renderer draws.
std::vector<uint32_t> fresh(const Settings& k) {
    auto s = test::makeState(k.W);
    apply(*s, k);
    const int32_t sz = (s->mx + 1) * (s->my + 1);
    Renderer(*s, 2).drawFrame(sz);
    return std::vector<uint32_t>(s->q.begin(), s->q.begin() + sz);
}

TEST(PlainFrame, EveryFrameEqualsAFreshlyDrawnOne) {
    auto s = test::makeState(200);
    Renderer r(*s, 2);
    Settings k;
    // Each step changes something (or nothing) before the next frame.
    const std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"first", [] {}},
        {"same again", [] {}},
        {"same again", [] {}},
        {"other colour", [&] { k.solid = 0x654321; }},
        {"band drawn into",
         [&] {
             sweepFill(r.rowsTarget(0, 149), {0, 0, 50, 0, 0, 50, 50, 50}, s->b[1], quality::kLow);
         }},
        {"gradient", [&] { k.method = kGradientBackground; }},
        {"gradient again", [] {}},
        {"gradient colours", [&] { k.bottom = 0x00FF00; }},
        {"black", [&] { k.method = kBlackBackground; }},
        {"polygon", [&] { k.square = true; }},
        {"empty again", [&] { k.square = false; }},
        {"filter on", [&] { k.fsaa = true; }},
        {"filter off", [&] { k.fsaa = false; }},
        {"depth buffer on", [&] { k.zbuf = true; }},
        {"depth buffer, same", [] {}},
        {"smaller frame", [&] { k.W = 120; }},
        {"smaller frame, same", [] {}},
    };
    for (const auto& [name, change] : steps) {
        change();
        apply(*s, k);
        const int32_t sz = (s->mx + 1) * (s->my + 1);
        r.drawFrame(sz);
        const auto q = fresh(k);
        ASSERT_TRUE(std::equal(q.begin(), q.end(), s->q.begin())) << name;
    }
}

// A frame on the same plain background as the one before draws it again
// only in the rows the polygons before may have written, and clears the
// depth buffer again only there. A scene of polygons large and small, some
// across the frame's edges or beyond them, turning between frames, each
// frame compared with one a fresh renderer draws over it (which draws the
// whole background and clears the whole depth buffer).
TEST(KeptRows, TurningFramesEqualFreshlyDrawnOnes) {
    auto s = test::makeState(200);
    const auto tex = test::coordTexture();
    s->b[1] = *tex;
    const std::array<std::array<double, 4>, 5> squares = {{
        {-1, -1, 1, 1},        // in the middle
        {-30, -0.2, 30, 0.2},  // a slab across the frame, its ends far outside
        {-0.5, -5, 0.5, -4},   // near the top
        {-0.5, 6, 0.5, 7},     // beyond the bottom, turning in and out
        {2, 2, 2.1, 2.1},      // a few pixels
    }};
    s->p = static_cast<int32_t>(squares.size());
    for (int32_t i = 1; i <= s->p; ++i) {
        const auto& q = squares[static_cast<size_t>(i - 1)];
        s->c[i] = 1;
        const double z = 10 + 0.3 * i;
        s->a[i][1] = {q[0], q[1], z};
        s->a[i][2] = {q[2], q[1], z};
        s->a[i][3] = {q[0], q[3], z};
        s->a[i][4] = {q[2], q[3], z + 0.5};
    }
    s->cx = s->cy = 0;
    s->cz = 10;
    s->opMethod = kSolidBackground;
    s->opSolid = 0x123456;
    Renderer r(*s, 2);
    const auto turn = [&] { r.Rotate(0.35, 0.2, 0.15); };
    const std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"first", [] {}},
        {"turned", turn},
        {"turned again", turn},
        {"depth buffer on", [&] { s->zBufferOn = true; }},
        {"turned, depth buffer", turn},
        {"turned, depth buffer again", turn},
        {"outlines", [&] { s->gl = true; }},
        {"turned, outlines", turn},
        {"filter on", [&] { s->fsaaChecked = true; }},
        {"turned, filter", turn},
        {"filter off", [&] { s->fsaaChecked = false; }},
        {"depth buffer off", [&] { s->zBufferOn = false; }},
        {"turned, no depth buffer", turn},
        {"depth buffer on again", [&] { s->zBufferOn = true; }},
        {"gradient", [&] { s->opMethod = kGradientBackground; }},
        {"turned, gradient", turn},
        {"no polygons", [&] { s->p = 0; }},
        {"polygons again", [&] { s->p = static_cast<int32_t>(squares.size()); }},
        {"turned, polygons", turn},
        {"band drawn into",
         [&] {
             depthSweepFill(r.rowsTarget(0, 99), {0, 0, 90, 0, 0, 90, 90, 90}, s->b[1],
                            quality::kLow, s->a[1]);
         }},
        {"turned, after the band", turn},
    };
    const int32_t sz = (s->mx + 1) * (s->my + 1);
    // The polygons really draw: a thousand pixels and more.
    ASSERT_TRUE(r.drawFrame(sz));
    EXPECT_LT(std::count(s->q.begin(), s->q.begin() + sz, 0x123456u), sz - 1000);
    for (const auto& [name, change] : steps) {
        change();
        ASSERT_TRUE(r.drawFrame(sz)) << name;
        const std::vector<uint32_t> q(s->q.begin(), s->q.begin() + sz);
        const std::vector<float> zb(s->ZB.begin(), s->ZB.begin() + sz);
        Renderer(*s, 2).drawFrame(sz);
        ASSERT_TRUE(std::equal(q.begin(), q.end(), s->q.begin())) << name;
        ASSERT_TRUE(std::equal(zb.begin(), zb.end(), s->ZB.begin(), [](float a, float b) {
            return std::memcmp(&a, &b, 4) == 0;
        })) << name;
    }
}

}  // namespace
}  // namespace kv
