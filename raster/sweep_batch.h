#pragma once
#include <cstdint>

#include "base/texture.h"
#include "base/types.h"
#include "raster/draw_target.h"
#include "raster/sweep.h"
#include "raster/sweep_line.h"

namespace kv {

// Up to kSize polygons for the sweep fills, in draw order, corners by
// lanes: x[k][i] is corner k + 1 of polygon i, with the polygon's texture,
// brightness when lit, corner depths when depth-tested, and the caller's
// number for it. A small polygon spends most of its time in the chain of
// roundings and divisions that set up its sweep and plan its lines; set up
// together, side by side in vectors, polygons of a batch overlap that
// chain instead of waiting on it.
struct QuadBatch {
    static constexpr int kSize = 16;
    alignas(64) int32_t x[4][kSize] = {};
    alignas(64) int32_t y[4][kSize] = {};
    const texture* a[kSize] = {};
    double lum[kSize] = {};
    bool lit[kSize] = {};
    const poly* depth[kSize] = {};
    int32_t id[kSize] = {};
    int n = 0;

    // How a polygon is filled: lit by lum or not, and depth-tested with
    // the corner depths of depth when that is given.
    struct Fill {
        bool lit;
        double lum;
        const poly* depth;
    };

    bool full() const { return n == kSize; }
    void add(const Quad& c, const texture& tex, Fill f, int32_t number) {
        const int32_t xs[4] = {c.x1, c.x2, c.x3, c.x4}, ys[4] = {c.y1, c.y2, c.y3, c.y4};
        for (int k = 0; k < 4; ++k) x[k][n] = xs[k], y[k][n] = ys[k];
        a[n] = &tex;
        lum[n] = f.lum;
        lit[n] = f.lit;
        depth[n] = f.depth;
        id[n] = number;
        ++n;
    }
    Quad quad(int i) const {
        return {x[0][i], y[0][i], x[1][i], y[1][i], x[2][i], y[2][i], x[3][i], y[3][i]};
    }
};

// What the batch planner leaves for the walk. Each polygon is passed over
// (its corners cannot reach the target, or do not fit 16.16), swept on its
// own (it has more sample lines than a batch plans), or planned here: its
// lines are lines first..first + vs - 1 of the line tables, in order.
struct BatchPlan {
    static constexpr int32_t kMaxLinesEach = 32;
    static constexpr int32_t kMaxLines = QuadBatch::kSize * kMaxLinesEach;
    enum class Way : uint8_t { kNone, kAlone, kPlanned };

    Way way[QuadBatch::kSize];
    alignas(64) int32_t first[QuadBatch::kSize];
    alignas(32) int32_t vs[QuadBatch::kSize];
    // The sweep of each planned polygon, for the lines the vector planner
    // leaves to planLine (those that cross the target's edges).
    alignas(64) int64_t lx0[QuadBatch::kSize], ly0[QuadBatch::kSize], rx0[QuadBatch::kSize],
        ry0[QuadBatch::kSize], lxs[QuadBatch::kSize], lys[QuadBatch::kSize], rxs[QuadBatch::kSize],
        rys[QuadBatch::kSize], vstep[QuadBatch::kSize];
    double eQuality;
    int64_t xHi, yLo, yHi;
    // Per line: its polygon and number there (padded to whole vectors),
    // then what planLine would work out for it, whether it misses the
    // target and whether all its samples lie on it.
    alignas(64) int32_t poly[kMaxLines + kMaxLinesEach], line[kMaxLines + kMaxLinesEach];
    alignas(64) int64_t hs[kMaxLines], lx[kMaxLines], ly[kMaxLines], xs[kMaxLines], ys[kMaxLines],
        vi[kMaxLines];
    uint8_t misses[kMaxLines / 8], inside[kMaxLines / 8];

    bool missesAt(int32_t l) const { return misses[l >> 3] >> (l & 7) & 1; }
    bool insideAt(int32_t l) const { return inside[l >> 3] >> (l & 7) & 1; }
    SweepPlan sweepPlan(int i, const texture& a) const {
        return {lx0[i], ly0[i],   rx0[i],   ry0[i], lxs[i], lys[i], rxs[i],
                rys[i], vstep[i], eQuality, xHi,    yLo,    yHi,    &a};
    }
};

// The calling thread's plan, for sweepBatch: kept per thread rather than
// on the stack, where it lies beside the batch stays the same from build
// to build (a planner whose stores and loads happened to meet 4 KiB apart
// ran a fifth slower).
BatchPlan& threadBatchPlan();

// Sets up the batch's polygons and plans their lines as sweepQuad would
// at quality eQuality on target S. Call it only when
// sweepPathOffered(SweepPath::Avx512).
void planBatchAvx512(const DrawTarget& S, const QuadBatch& b, double eQuality, BatchPlan& out);

// What follows each polygon of a batch, drawn or not (its outlines): a
// call with the polygon's place in the batch.
struct AfterEach {
    void (*call)(void* context, int i) = nullptr;
    void* context = nullptr;
    void operator()(int i) const {
        if (call) call(context, i);
    }
};

// Sweeps the batch's polygons in order on the AVX-512 path, each followed
// by after: the pictures exactly those of the fills called polygon by
// polygon (sweepFill, sweepFillLit, or with depths, depthSweepFill and
// depthSweepFillLit), all of one kind (with depths or without).
void sweepFillBatch(const DrawTarget& t, const QuadBatch& b, double eQuality, AfterEach after = {});
void depthSweepFillBatch(const DrawTarget& t, const QuadBatch& b, double eQuality,
                         AfterEach after = {});

}  // namespace kv
