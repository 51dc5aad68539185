#include <gtest/gtest.h>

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

}  // namespace
}  // namespace kv
