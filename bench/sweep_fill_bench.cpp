#include <benchmark/benchmark.h>

#include <memory>

#include "render/renderer.h"

namespace {

// A 300 x 300 textured square at each quality, as the polygon pass draws it.
void BM_SweepFill(benchmark::State& st) {
    auto s = std::make_unique<kv::State>();
    kv::layoutFrame(*s, 1024);
    s->eQuality = st.range(0) / 10.0;
    kv::Renderer r(*s);
    auto t = std::make_unique<kv::texture>();
    for (int u = 0; u < 256; ++u)
        for (int v = 0; v < 256; ++v) (*t)[u][v] = static_cast<uint32_t>(u * 257 + v);
    for (auto _ : st) {
        r.Dmt(100, 100, 400, 120, 90, 400, 410, 390, *t);
        benchmark::DoNotOptimize(s->q.data());
    }
}
BENCHMARK(BM_SweepFill)->Arg(12)->Arg(18)->Arg(30);

// The lit variant at the start-up quality.
void BM_SweepFillLit(benchmark::State& st) {
    auto s = std::make_unique<kv::State>();
    kv::layoutFrame(*s, 1024);
    kv::Renderer r(*s);
    auto t = std::make_unique<kv::texture>();
    for (auto _ : st) {
        r.Dmtl(100, 100, 400, 120, 90, 400, 410, 390, *t, 0.7);
        benchmark::DoNotOptimize(s->q.data());
    }
}
BENCHMARK(BM_SweepFillLit);

}  // namespace
