#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include "render/depth_sort.h"

namespace {

// The radix sort of 10000 distinct mean depths, as a turned relief has
// them; and its look at depths with ties, which it leaves to the quicksort.
void BM_DepthSortDistinct(benchmark::State& st) {
    std::mt19937_64 rng(5);
    std::uniform_real_distribution<double> d(200, 600);
    std::vector<kv::DepthKey> depths(kv::kMaxPolys);
    for (int32_t i = 0; i < kv::kMaxPolys; ++i) depths[i] = {d(rng), i + 1};
    if (st.range(0) == 1) depths[17].depth = depths[9000].depth;
    auto sorter = std::make_unique<kv::DepthSorter>();
    std::vector<kv::DepthKey> keys(depths.size());
    for (auto _ : st) {
        std::copy(depths.begin(), depths.end(), keys.begin());
        benchmark::DoNotOptimize(sorter->sortDistinct(keys.data(), kv::kMaxPolys));
    }
}
BENCHMARK(BM_DepthSortDistinct)->ArgName("tie")->Arg(0)->Arg(1);

}  // namespace
