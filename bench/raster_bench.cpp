#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "raster/fills.h"
#include "raster/sweep.h"
#include "render/renderer.h"

namespace {

struct Scene {
    std::unique_ptr<kv::State> s = std::make_unique<kv::State>();
    std::unique_ptr<kv::texture> t = std::make_unique<kv::texture>();
    kv::Renderer r{*s};
    kv::poly depths{};  // the corner depths of the depth-tested fills
    std::vector<kv::XKType> L = std::vector<kv::XKType>(kv::kEdgeRows),
                            R = std::vector<kv::XKType>(kv::kEdgeRows);
    kv::EdgeTables edges{L.data(), R.data()};
    Scene() {
        kv::layoutFrame(*s, 1024);
        for (int u = 0; u < 256; ++u)
            for (int v = 0; v < 256; ++v) (*t)[u][v] = static_cast<uint32_t>(u * 257 + v);
        for (int j = 1; j <= 4; ++j) depths[j].z = 10.0 + j;
    }
    kv::DrawTarget frame() const {
        return {s->q.data(), s->ZB.data(), s->mv, s->mx, s->my, 0, s->my};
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
    timeDepthFill(st, sc, cleared, [&] {
        kv::depthSweepFill(sc.frame(), {100, 100, 400, 120, 90, 400, 410, 390}, *sc.t,
                           sc.s->eQuality, sc.depths);
    });
}
BENCHMARK(BM_DepthSweepFill)->ArgName("nearer")->Arg(0)->Arg(1);

// The lit depth-tested variant, depths passing.
void BM_DepthSweepFillLit(benchmark::State& st) {
    Scene sc;
    timeDepthFill(st, sc, true, [&] {
        kv::depthSweepFillLit(sc.frame(), {100, 100, 400, 120, 90, 400, 410, 390}, *sc.t,
                              sc.s->eQuality, sc.depths, 0.7);
    });
}
BENCHMARK(BM_DepthSweepFillLit);

// A relief's small tiles, turned a little, lit and at high quality: short
// sample lines, few samples a line, the depth fills' common case. The
// tiles overlap their neighbours, half of them nearer.
void BM_DepthSweepFillTiles(benchmark::State& st) {
    Scene sc;
    timeDepthFill(st, sc, true, [&] {
        for (int32_t row = 0; row < 24; ++row)
            for (int32_t col = 0; col < 32; ++col) {
                const int32_t x = 20 + col * 30, y = 20 + row * 30;
                kv::depthSweepFillLit(sc.frame(),
                                      {x, y, x + 33, y + 7, x - 6, y + 32, x + 27, y + 39}, *sc.t,
                                      3.0, sc.depths, 0.7);
                sc.depths[1].z = 10.0 + ((row + col) % 2);
            }
    });
}
BENCHMARK(BM_DepthSweepFillTiles);

// A polygon reaching far off the frame: the depth of each line's first
// on-frame sample comes from thousands of skipped additions.
void BM_DepthSweepFillFarOff(benchmark::State& st) {
    Scene sc;
    timeDepthFill(st, sc, true, [&] {
        kv::depthSweepFill(sc.frame(), {-30000, -200, 500, 100, -30000, 900, 600, 700}, *sc.t,
                           sc.s->eQuality, sc.depths);
    });
}
BENCHMARK(BM_DepthSweepFillFarOff);

// The same square with the two-triangle fill.
void BM_TwoTriangleFill(benchmark::State& st) {
    Scene sc;
    for (auto _ : st) {
        kv::twoTriangleFill(sc.frame(), sc.edges, {100, 100, 400, 120, 90, 400, 410, 390}, *sc.t);
        benchmark::DoNotOptimize(sc.s->q.data());
    }
}
BENCHMARK(BM_TwoTriangleFill);

// The outline of that square with each line drawer.
void BM_Outline(benchmark::State& st) {
    Scene sc;
    const auto line = st.range(0) == 1 ? kv::fastLine : kv::smoothLine;
    const kv::DrawTarget frame = sc.frame();
    for (auto _ : st) {
        line(frame, 100, 100, 400, 120, kv::State::gColor);
        line(frame, 100, 100, 90, 400, kv::State::gColor);
        line(frame, 400, 120, 410, 390, kv::State::gColor);
        line(frame, 90, 400, 410, 390, kv::State::gColor);
        benchmark::DoNotOptimize(sc.s->q.data());
    }
}
BENCHMARK(BM_Outline)->ArgName("fast")->Arg(0)->Arg(1);

// A 1024 x 768 frame of its background alone (a frame-sized stretched
// picture of noise, one block copy) with the anti-aliasing filter.
void BM_AntiAliasedFrame(benchmark::State& st) {
    Scene sc;
    const int32_t sz = 1024 * 768;
    kv::TRawImage noise{1024, 768, std::shared_ptr<uint32_t[]>(new uint32_t[sz])};
    for (int32_t i = 0; i < sz; ++i) noise.P[i] = static_cast<uint32_t>(i * 2654435761u) & 0xFFFFFF;
    sc.s->opMethod = kv::kPictureBackground;
    sc.s->opDType = kv::kStretched;
    sc.s->opBakpic.set(noise);
    sc.s->fsaaChecked = true;
    for (auto _ : st) {
        sc.r.drawFrame(sz);
        benchmark::DoNotOptimize(sc.s->q.data());
    }
}
BENCHMARK(BM_AntiAliasedFrame);

}  // namespace
