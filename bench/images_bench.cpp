#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "images/image_loader.h"
#include "images/resample.h"
#include "images/texture_loader.h"
#include "render/renderer.h"
#include "tests/image_files.h"

namespace {

// A 2000 x 1500 photograph-like JPEG, written once per run.
const std::string& bigJpeg() {
    static const std::string name = kv::test::writeJpeg(
        (std::filesystem::temp_directory_path() / "korvane_bench_2000x1500.jpg").string(), 2000,
        1500, [](int x, int y) { return kv::test::gradient(x / 10, y / 10); });
    return name;
}

// Loading a texture slot from it: decode with two-pass quantisation,
// transfer, box reduction to 256 x 256, conversion to frame pixels.
void BM_TextureLoadJpeg2000x1500(benchmark::State& st) {
    const std::string& fn = bigJpeg();
    auto slot = std::make_unique<kv::texture>();
    for (auto _ : st) {
        kv::loadtexture(*slot, fn, kv::silentReporter());
        benchmark::DoNotOptimize((*slot)[128][128]);
    }
}
BENCHMARK(BM_TextureLoadJpeg2000x1500)->Unit(benchmark::kMillisecond);

kv::TRawImage picture(int32_t w, int32_t h) {
    kv::TRawImage img;
    img.MX = w;
    img.MY = h;
    img.P = std::shared_ptr<uint32_t[]>(new uint32_t[static_cast<size_t>(w) * h]);
    for (int32_t j = 0; j < h; ++j)
        for (int32_t i = 0; i < w; ++i)
            img.P[static_cast<size_t>(j) * w + i] = kv::test::gradient(i % 200, j % 150);
    return img;
}

// A stretched background frame at 1024 x 768 with a picture of another
// size: resample (bilinear up from 640 x 480, boxes down from 2048 x 1536)
// and the block copy.
void BM_StretchedBackground1024x768(benchmark::State& st) {
    auto s = std::make_unique<kv::State>();
    kv::layoutFrame(*s, 1024);
    s->opMethod = 3;
    s->opDType = 2;
    const kv::TRawImage src =
        picture(static_cast<int32_t>(st.range(0)), static_cast<int32_t>(st.range(0) * 3 / 4));
    kv::Renderer r(*s);
    for (auto _ : st) {
        s->opBakpic.set(src);
        r.drawFrame(1024 * 768);
        benchmark::DoNotOptimize(s->q.data());
    }
}
BENCHMARK(BM_StretchedBackground1024x768)->Arg(640)->Arg(2048)->Unit(benchmark::kMillisecond);

// The cached case: the picture already has the frame size, one block copy.
void BM_StretchedBackgroundCached(benchmark::State& st) {
    auto s = std::make_unique<kv::State>();
    kv::layoutFrame(*s, 1024);
    s->opMethod = 3;
    s->opDType = 2;
    s->opBakpic.set(picture(1024, 768));
    kv::Renderer r(*s);
    for (auto _ : st) {
        r.drawFrame(1024 * 768);
        benchmark::DoNotOptimize(s->q.data());
    }
}
BENCHMARK(BM_StretchedBackgroundCached)->Unit(benchmark::kMillisecond);

// The 76-byte run-length coded bitmap that claims 33,554,432 x 2 pixels,
// written once per run.
const std::string& claimedHugeRle() {
    static const std::string name = kv::test::writeFile(
        (std::filesystem::temp_directory_path() / "korvane_bench_claimed_huge.bmp").string(),
        kv::test::claimedHugeRle());
    return name;
}

// A texture slot from it: read from its runs, resampled to 256 x 256.
void BM_TextureLoadClaimedHugeRle(benchmark::State& st) {
    auto slot = std::make_unique<kv::texture>();
    for (auto _ : st) {
        kv::loadtexture(*slot, claimedHugeRle(), kv::silentReporter());
        benchmark::DoNotOptimize((*slot)[128][128]);
    }
}
BENCHMARK(BM_TextureLoadClaimedHugeRle)->Unit(benchmark::kMillisecond);

// It as a stretched background at 640 x 480 (loaded whole, as the
// background dialog does): the resample of its 256 MB of pixels.
void BM_StretchedBackgroundClaimedHugeRle(benchmark::State& st) {
    auto s = std::make_unique<kv::State>();
    kv::layoutFrame(*s, 640);
    s->opMethod = 3;
    s->opDType = 2;
    kv::TRawImage huge;
    if (!kv::loadBMPJPEG(huge, claimedHugeRle(), false, kv::silentReporter()))
        st.SkipWithError("no picture");
    kv::Renderer r(*s);
    for (auto _ : st) {
        s->opBakpic.set(huge);
        r.drawFrame(640 * 480);
        benchmark::DoNotOptimize(s->q.data());
    }
}
BENCHMARK(BM_StretchedBackgroundClaimedHugeRle)->Unit(benchmark::kMillisecond);

}  // namespace
