#include "render/band_count.h"

#include <algorithm>

namespace kv {

double bandsCost(const BandJudgement& j, int n) {
    double largest = 0;
    forEachBand(
        j, n, [n](int) { return 1.0 / n; },
        [&](int32_t top, int32_t bottom, double work) {
            if (top > bottom) return;
            // No polygon crosses into a row outside the judged ones, nor
            // into the first of them.
            const int32_t in = top > j.first && top <= j.last ? j.crossing[top] : 0;
            largest = std::max(largest, work + kPolygonSetUp * in);
        });
    return largest + kPartCost * n;
}

BandChoice bestBandCount(const BandJudgement& j, int minBands, int maxBands) {
    maxBands = std::max(maxBands, 1);
    minBands = std::clamp(minBands, 1, maxBands);
    BandChoice best{minBands, bandsCost(j, minBands)};
    for (int n = minBands + 1; n <= maxBands; ++n)
        if (const double cost = bandsCost(j, n); cost < best.cost) best = {n, cost};
    return best;
}

}  // namespace kv
