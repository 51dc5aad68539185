#pragma once
#include <cstdint>

namespace kv {

// How many bands of rows a frame's polygon round is best split into, from
// its judged work: rowWork[y] is the work judged for row y (a polygon's
// samples, and a fixed set-up cost spread over its rows), crossing[y] the
// polygons that go on from row y - 1 into row y. Each band draws every
// polygon it meets, so a polygon crossing into a band is set up there
// once more; and each band costs its part a wake-up and a wait. The count
// is the one, from minBands to maxBands, whose bands (split at equal
// shares of the work) take least: the largest band's work, its polygons
// crossing in, and the parts' cost. Only rows first..last carry work
// (none, when first > last); the tables are read only there.
struct BandJudgement {
    const double* rowWork;
    const int32_t* crossing;
    int32_t rows;
    int32_t first, last;
};
struct BandChoice {
    int bands;
    double cost;  // bandsCost of those bands
};
BandChoice bestBandCount(const BandJudgement& j, int minBands, int maxBands);
// What n bands take, in the judged units.
double bandsCost(const BandJudgement& j, int n);

// The judged set-up of one polygon, in samples, and what another part
// costs a frame, in the same units (a wake-up and a wait in each of a
// frame's rounds; about what a thousand samples take, since measured
// frames gained from more parts down to light ones, but for bands that
// only set the same polygons up again).
inline constexpr double kPolygonSetUp = 64.0;
inline constexpr double kPartCost = 1e3;

// A frame's polygon round is split into at least this many bands (or one
// per part, where there are fewer parts): below it the parts' cost does not
// show beside the work.
inline constexpr int kFewestBands = 4;

// Calls band(top, bottom, work) for each of `bands` bands that split the
// judged rows 0..j.rows-1 at the shares share(k) of the judged work
// (summing to 1); the rows above j.first go with the first band, the last
// band takes the rows left, and a band may be empty (top > bottom).
template <class Share, class Band>
void forEachBand(const BandJudgement& j, int bands, Share share, Band band) {
    double total = 0;
    for (int32_t y = j.first; y <= j.last; ++y) total += j.rowWork[y];
    int32_t y = j.first > j.last ? j.rows : j.first;
    double done = 0, upTo = 0;
    for (int k = 0; k < bands; ++k) {
        const int32_t top = k == 0 ? 0 : y;
        const double before = done;
        upTo += share(k);
        const double goal = total * upTo;
        while (y <= j.last && (k == bands - 1 || done < goal)) done += j.rowWork[y++];
        band(top, k == bands - 1 ? j.rows - 1 : y - 1, done - before);
    }
}

}  // namespace kv
