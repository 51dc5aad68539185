#include <benchmark/benchmark.h>

#include <memory>

#include "render/renderer.h"
#include "render/scene_turn.h"

namespace {

// 10000 polygons about the pivot, 20 units away.
std::unique_ptr<kv::State> wall() {
    auto s = std::make_unique<kv::State>();
    kv::layoutFrame(*s, 1024);
    s->p = 10000;
    s->cz = 20;
    for (int32_t i = 1; i <= s->p; ++i) {
        const double x = (i % 100) * 0.06 - 3, y = (i / 100) * 0.06 - 3, z = 20 + (i % 13) * 0.05;
        s->a[i][1] = {x, y, z};
        s->a[i][2] = {x + 0.06, y, z};
        s->a[i][3] = {x, y + 0.06, z};
        s->a[i][4] = {x + 0.06, y + 0.06, z};
    }
    return s;
}

// The frame loop's turn of a 10000-polygon scene, in all three planes, by
// 1 and 2 workers.
void BM_Rotate(benchmark::State& st) {
    auto s = wall();
    kv::Renderer r(*s, static_cast<int>(st.range(0)));
    for (auto _ : st) {
        r.Rotate(0.001, -0.002, 0.003);
        benchmark::DoNotOptimize(s->a.data());
    }
}
BENCHMARK(BM_Rotate)->ArgName("workers")->Arg(1)->Arg(2)->UseRealTime();

// The mouse's turn of the same scene on the UI side, in the two planes a
// drag turns: the longest the render thread is held for a drag.
void BM_TurnScene(benchmark::State& st) {
    auto s = wall();
    for (auto _ : st) {
        kv::turnScene(*s, 0, -0.002, 0.003);
        benchmark::DoNotOptimize(s->a.data());
    }
}
BENCHMARK(BM_TurnScene);

}  // namespace
