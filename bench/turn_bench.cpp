#include <benchmark/benchmark.h>

#include <memory>

#include "relief_wall.h"
#include "render/renderer.h"
#include "render/scene_turn.h"

namespace {

// The frame loop's turn of the relief's 10000 polygons, in all three
// planes, by 1 and 2 workers.
void BM_Rotate(benchmark::State& st) {
    auto s = kv::bench::reliefWall();
    kv::Renderer r(*s, static_cast<int>(st.range(0)));
    for (auto _ : st) {
        r.Rotate(0.001, -0.002, 0.003);
        benchmark::DoNotOptimize(s->a.data());
    }
}
BENCHMARK(BM_Rotate)->ArgName("workers")->Arg(1)->Arg(2)->UseRealTime();

// The mouse's turn of the same relief on the UI side, in the two planes a
// drag turns: the longest the render thread is held for a drag.
void BM_TurnScene(benchmark::State& st) {
    auto s = kv::bench::reliefWall();
    for (auto _ : st) {
        kv::turnScene(*s, 0, -0.002, 0.003);
        benchmark::DoNotOptimize(s->a.data());
    }
}
BENCHMARK(BM_TurnScene);

}  // namespace
