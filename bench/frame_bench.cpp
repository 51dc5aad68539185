#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "raster/fills.h"
#include "raster/sweep.h"
#include "relief_wall.h"
#include "render/renderer.h"

namespace {

// The sweep fill's 300 x 300 square drawn into one band of a 1024 x 768
// frame, as one worker of two draws it: the lower half of the rows (the
// square's upper part is skipped in closed form), and a band it misses.
void BM_SweepFillBand(benchmark::State& st) {
    auto s = std::make_unique<kv::State>();
    kv::layoutFrame(*s, 1024);
    kv::Renderer r(*s);
    auto t = std::make_unique<kv::texture>();
    const kv::DrawTarget band = st.range(0) == 0 ? r.rowsTarget(0, 383) : r.rowsTarget(384, 767);
    for (auto _ : st) {
        kv::sweepFill(band, {100, 300, 400, 320, 90, 600, 410, 590}, *t, 1.2);
        benchmark::DoNotOptimize(s->q.data());
    }
}
BENCHMARK(BM_SweepFillBand)->ArgName("band")->Arg(0)->Arg(1);

// Whole frames of a 100 x 100 relief of small tiles at 1024 x 768, as the
// frame loop draws them, by 1 and 2 workers; arg 1 picks the depth buffer.
void BM_DrawFrame(benchmark::State& st) {
    auto s = kv::bench::reliefWall();
    s->zBufferOn = st.range(1) == 1;
    kv::Renderer r(*s, static_cast<int>(st.range(0)));
    for (auto _ : st) {
        r.drawFrame(1024 * 768);
        benchmark::DoNotOptimize(s->q.data());
    }
}
BENCHMARK(BM_DrawFrame)
    ->ArgNames({"workers", "zbuf"})
    ->Args({1, 0})
    ->Args({2, 0})
    ->Args({1, 1})
    ->Args({2, 1})
    ->UseRealTime();

}  // namespace
