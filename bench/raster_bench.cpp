#include <benchmark/benchmark.h>

#include <memory>

#include "render/renderer.h"

namespace {

struct Scene {
    std::unique_ptr<kv::State> s = std::make_unique<kv::State>();
    std::unique_ptr<kv::texture> t = std::make_unique<kv::texture>();
    kv::Renderer r{*s};
    Scene() {
        kv::layoutFrame(*s, 1024);
        for (int u = 0; u < 256; ++u)
            for (int v = 0; v < 256; ++v) (*t)[u][v] = static_cast<uint32_t>(u * 257 + v);
        for (int j = 1; j <= 4; ++j) r.scratch().oo[j].z = 10.0 + j;
    }
};

// Times draw(); with fresh set, each run starts on a depth buffer cleared
// outside the timing, otherwise on what the previous runs left.
template <class Draw>
void timeDepthFill(benchmark::State& st, Scene& sc, bool fresh, Draw draw) {
    sc.r.clrzbuff(1024 * 768);
    for (auto _ : st) {
        if (fresh) {
            st.PauseTiming();
            sc.r.clrzbuff(1024 * 768);
            st.ResumeTiming();
        }
        draw();
        benchmark::DoNotOptimize(sc.s->q.data());
    }
}

// The 300 x 300 square of the sweep fill's benchmark with the depth test,
// on a cleared depth buffer (every sample passes its first test) and on
// one already holding nearer depths (every test fails).
void BM_DepthSweepFill(benchmark::State& st) {
    Scene sc;
    const bool cleared = st.range(0) == 0;
    if (!cleared) std::fill(sc.s->ZB.begin(), sc.s->ZB.end(), 1.0f);
    timeDepthFill(st, sc, cleared,
                  [&] { sc.r.DmtZ(100, 100, 400, 120, 90, 400, 410, 390, *sc.t); });
}
BENCHMARK(BM_DepthSweepFill)->ArgName("nearer")->Arg(0)->Arg(1);

// The lit depth-tested variant, depths passing.
void BM_DepthSweepFillLit(benchmark::State& st) {
    Scene sc;
    timeDepthFill(st, sc, true,
                  [&] { sc.r.DmtlZ(100, 100, 400, 120, 90, 400, 410, 390, *sc.t, 0.7); });
}
BENCHMARK(BM_DepthSweepFillLit);

// A polygon reaching far off the frame: the depth of each line's first
// on-frame sample comes from thousands of skipped additions.
void BM_DepthSweepFillFarOff(benchmark::State& st) {
    Scene sc;
    timeDepthFill(st, sc, true,
                  [&] { sc.r.DmtZ(-30000, -200, 500, 100, -30000, 900, 600, 700, *sc.t); });
}
BENCHMARK(BM_DepthSweepFillFarOff);

// The same square with the two-triangle fill.
void BM_TwoTriangleFill(benchmark::State& st) {
    Scene sc;
    for (auto _ : st) {
        sc.r.Dft2(100, 100, 400, 120, 90, 400, 410, 390, *sc.t);
        benchmark::DoNotOptimize(sc.s->q.data());
    }
}
BENCHMARK(BM_TwoTriangleFill);

// The outline of that square with each line drawer.
void BM_Outline(benchmark::State& st) {
    Scene sc;
    sc.s->lFastt = st.range(0) == 1;
    for (auto _ : st) {
        sc.r.Linia(100, 100, 400, 120);
        sc.r.Linia(100, 100, 90, 400);
        sc.r.Linia(400, 120, 410, 390);
        sc.r.Linia(90, 400, 410, 390);
        benchmark::DoNotOptimize(sc.s->q.data());
    }
}
BENCHMARK(BM_Outline)->ArgName("fast")->Arg(0)->Arg(1);

// The anti-aliasing filter over a whole 1024 x 768 frame.
void BM_FsAntiAliase(benchmark::State& st) {
    Scene sc;
    for (size_t i = 0; i < sc.s->q.size(); ++i)
        sc.s->q[i] = static_cast<uint32_t>(i * 2654435761u) & 0xFFFFFF;
    for (auto _ : st) {
        sc.r.FsAntiAliase();
        benchmark::DoNotOptimize(sc.s->q.data());
    }
}
BENCHMARK(BM_FsAntiAliase);

}  // namespace
