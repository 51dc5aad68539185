#include "render/band_count.h"

#include <algorithm>

namespace kv {

double bandsCost(const BandJudgement& j, int n) {
    double largest = 0;
    forEachBand(
        j.rowWork, j.rows, n, [n](int) { return 1.0 / n; },
        [&](int32_t top, int32_t bottom, double work) {
            if (top <= bottom) largest = std::max(largest, work + kPolygonSetUp * j.crossing[top]);
        });
    return largest + kPartCost * n;
}

int bestBandCount(const BandJudgement& j, int minBands, int maxBands) {
    maxBands = std::max(maxBands, 1);
    minBands = std::clamp(minBands, 1, maxBands);
    int best = minBands;
    double bestCost = bandsCost(j, minBands);
    for (int n = minBands + 1; n <= maxBands; ++n)
        if (const double cost = bandsCost(j, n); cost < bestCost) {
            best = n;
            bestCost = cost;
        }
    return best;
}

}  // namespace kv
