#include <algorithm>
#include <cstdint>
#include <limits>

#include "raster/sweep.h"
#include "render/band_count.h"
#include "render/renderer.h"

namespace kv {

// The judged drawing work of polygons first..last by frame row, and how
// many go on from a row into the next, as differences from the row above,
// into part's tables (see splitBands); and the rows each may write
// (reachMargin beyond its corners' rows). Each part judges the polygons it
// projected, at the same time as the others.
void Renderer::judgeRows(int part, int32_t first, int32_t last, double eQuality) {
    const int32_t my = S.my, mx = S.mx;
    std::vector<double>& cost = rowCost_[static_cast<size_t>(part)];
    std::vector<int32_t>& crossing = rowCrossing_[static_cast<size_t>(part)];
    std::fill(cost.begin(), cost.begin() + my + 2, 0.0);
    std::fill(crossing.begin(), crossing.begin() + my + 2, 0);
    // The rows the tables judge (none yet), kept in locals: the tables'
    // stores could otherwise be taken to change them.
    int32_t judgedTop = my + 1, judgedBottom = -1;
    const double q = sweepQuality(eQuality), samples = q * q;
    // The rows the polygons may write (none yet).
    int64_t lo = std::numeric_limits<int64_t>::max(), hi = std::numeric_limits<int64_t>::min();
    for (int32_t i = first; i <= last; ++i) {
        if (!work_.usable[i]) continue;
        const auto& c = work_.corners[i];
        const auto [y0, y1] = std::minmax({c[1], c[3], c[5], c[7]});
        const auto [x0, x1] = std::minmax({c[0], c[2], c[4], c[6]});
        const int64_t margin = reachMargin(std::max(int64_t{x1} - x0, int64_t{y1} - y0), eQuality);
        const int64_t top = y0 - margin, bottom = y1 + margin;
        work_.reach[i] = {static_cast<int32_t>(std::max<int64_t>(top, INT32_MIN)),
                          static_cast<int32_t>(std::min<int64_t>(bottom, INT32_MAX))};
        lo = std::min(lo, top);
        hi = std::max(hi, bottom);
        if (y1 < 0 || y0 > my) continue;
        const int32_t drawTop = std::max(y0, 0), drawBottom = std::min<int32_t>(y1, my);
        const double w = std::clamp(x1, 0, mx) - std::clamp(x0, 0, mx) + 1.0;
        const double rows = drawBottom - drawTop + 1.0;
        const double perRow = (kPolygonSetUp + w * rows * samples) / rows;
        cost[drawTop] += perRow;
        cost[drawBottom + 1] -= perRow;
        ++crossing[drawTop + 1];
        --crossing[drawBottom + 1];
        judgedTop = std::min(judgedTop, drawTop);
        judgedBottom = std::max(judgedBottom, drawBottom);
    }
    partJudged_[static_cast<size_t>(part)] = {judgedTop, judgedBottom};
    RowSpan& writes = partWrites_[static_cast<size_t>(part)];
    writes = {};
    if (lo <= hi && lo <= my && hi >= 0)
        writes = {static_cast<int32_t>(std::max<int64_t>(lo, 0)),
                  static_cast<int32_t>(std::min<int64_t>(hi, my))};
}

// Splits the frame's rows into bands with about the same drawing time in
// each, as many as the frame's work repays (bestBandCount), at least
// kFewestBands (or one per part, if fewer), and sets the parts of the
// rounds that follow, until the next frame's split, to one per band. The
// work is judged from the projected corners (judgeRows): every polygon
// costs a fixed set-up plus the samples of its bounding box on the frame,
// spread evenly over the frame rows the box covers. How long a unit of
// that work takes differs between bands (depth tests, overlap), so each
// band's share of the judged work follows the times of the frames before
// (see balanceBands). Where the bands lie changes only who draws a pixel,
// never what is drawn there; a count changes only when another saves a
// tenth of the time, so the shares can settle.
void Renderer::splitBands() {
    const int32_t my = S.my;
    const int parts = workers();
    RowSpan judgedRows;
    for (int part = 0; part < parts; ++part) judgedRows = joined(judgedRows, partJudged_[part]);
    double running = 0;
    int32_t crossing = 0;
    for (int32_t y = judgedRows.top; y <= judgedRows.bottom; ++y) {
        for (int part = 0; part < parts; ++part) {
            running += rowCost_[part][static_cast<size_t>(y)];
            crossing += rowCrossing_[part][static_cast<size_t>(y)];
        }
        rowWork_[static_cast<size_t>(y)] = running;
        crossings_[static_cast<size_t>(y)] = crossing;
    }
    const BandJudgement judged{rowWork_.data(), crossings_.data(), my + 1, judgedRows.top,
                               judgedRows.bottom};
    const int most = pool_.capacity(), fewest = std::min(most, kFewestBands);
    int bands = std::clamp(bands_, fewest, most);
    const BandChoice best = bestBandCount(judged, fewest, most);
    if (best.bands != bands && best.cost < 0.9 * bandsCost(judged, bands)) bands = best.bands;
    if (bands != bands_) {
        bands_ = bands;
        std::fill(bandShare_.begin(), bandShare_.begin() + bands, 1.0 / bands);
        pool_.setParts(bands);
    }
    int part = 0;
    forEachBand(
        judged, bands, [this](int k) { return bandShare_[k]; },
        [&](int32_t top, int32_t bottom, double work) {
            bandTop_[part] = top;
            bandBottom_[part] = bottom;
            bandWork_[part++] = work;
        });
}

// Moves the parts' shares of the judged work towards what each drew per
// second in the last frame, half way each frame, so a steady scene settles
// on bands that take equal time and a change is followed within a few
// frames. A frame with too little drawing to time leaves them alone.
void Renderer::balanceBands() {
    const int parts = bands_;
    double rates = 0;
    for (int part = 0; part < parts; ++part) {
        if (bandSeconds_[part] < 20e-6 || bandWork_[part] <= 0) return;
        rates += bandWork_[part] / bandSeconds_[part];
    }
    for (int part = 0; part < parts; ++part) {
        const double measured = bandWork_[part] / bandSeconds_[part] / rates;
        bandShare_[part] = 0.5 * bandShare_[part] + 0.5 * std::clamp(measured, 0.05, 0.95);
    }
    double sum = 0;
    for (int part = 0; part < parts; ++part) sum += bandShare_[part];
    for (int part = 0; part < parts; ++part) bandShare_[part] /= sum;
}

DrawTarget Renderer::rowsTarget(int32_t top, int32_t bottom) const {
    kept_.reset();
    keptDepths_.reset();
    return bandTarget(top, bottom);
}

}  // namespace kv
