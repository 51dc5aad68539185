/*
 * Times the sweep fill and its lit variant on one slightly skewed square lying wholly inside the
 * frame. State, target and texture are set up before the timing loop, which redraws the same
 * pixels.
 */
#include <benchmark/benchmark.h>

#include <memory>

#include "raster/fills.h"
#include "raster/sweep.h"
#include "render/state.h"

namespace {

// A 300 x 300 textured square at each quality, as the polygon pass draws it.
void BM_SweepFill(benchmark::State& st) {
    auto s = std::make_unique<kv::State>();
    kv::layoutFrame(*s, 1024);
    // Benchmark arguments are integers, so quality comes in tenths: 12 gives 1.2.
    s->eQuality = st.range(0) / 10.0;
    const kv::DrawTarget frame{s->q.data(), s->ZB.data(), s->mv, s->mx, s->my, 0, s->my};
    auto t = std::make_unique<kv::texture>();
    // Writing through the columns clears the one-colour mark, so sampleRow(v) returns row v
    // itself.
    for (int u = 0; u < 256; ++u)
        for (int v = 0; v < 256; ++v) (*t)[u][v] = static_cast<uint32_t>(u * 257 + v);
    for (auto _ : st) {
        kv::sweepFill(frame, {100, 100, 400, 120, 90, 400, 410, 390}, *t, s->eQuality);
        benchmark::DoNotOptimize(s->q.data());
    }
}
BENCHMARK(BM_SweepFill)->Arg(12)->Arg(18)->Arg(30);

// The lit variant at the start-up quality.
void BM_SweepFillLit(benchmark::State& st) {
    auto s = std::make_unique<kv::State>();
    kv::layoutFrame(*s, 1024);
    const kv::DrawTarget frame{s->q.data(), s->ZB.data(), s->mv, s->mx, s->my, 0, s->my};
    // Never written, this texture still counts as one colour: sampleRow gives row 0 for every v.
    auto t = std::make_unique<kv::texture>();
    for (auto _ : st) {
        kv::sweepFillLit(frame, {100, 100, 400, 120, 90, 400, 410, 390}, *t, s->eQuality, 0.7);
        benchmark::DoNotOptimize(s->q.data());
    }
}
BENCHMARK(BM_SweepFillLit);

}  // namespace
