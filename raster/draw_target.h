#pragma once
#include <atomic>
#include <cstdint>

#include "base/types.h"

namespace kv {

// Where a fill draws: the frame buffer and depth buffer of a frame of
// mx + 1 by my + 1 pixels with row stride mv, and the rows top..bottom the
// fill may write. The whole frame is one target; a band of rows is a
// smaller one. Clipping to the frame (and the depth read's answer of -1 on
// the last column and row) follows the frame; samples outside the band are
// skipped like samples outside the frame, so a set of bands that covers
// the frame gets exactly the pixels the whole frame would.
struct DrawTarget {
    uint32_t* q;
    float* zb;
    uint32_t mv;
    int32_t mx, my;
    int32_t top, bottom;
    // Raised when the frame in progress is to be abandoned (the render
    // thread is asked to hold or to end); fills look at it every few
    // thousand samples. None for a frame that is always finished.
    const std::atomic<bool>* stop = nullptr;

    bool stopping() const { return stop && stop->load(std::memory_order_relaxed); }

    // A band may be empty (bottom below top, bottom even -1).
    bool holds(uint32_t x, uint32_t y) const {
        return x <= static_cast<uint32_t>(mx) && int64_t{y} >= top && int64_t{y} <= bottom;
    }
    void draw(uint32_t x, uint32_t y, uint32_t col) const {
        if (holds(x, y)) q[y * mv + x] = col;
    }
    // The depth test's view of the depth buffer: -1 on the last column and
    // row and outside the frame.
    float depthAt(uint32_t x, uint32_t y) const {
        if (x < static_cast<uint32_t>(mx) && y < static_cast<uint32_t>(my)) return zb[y * mv + x];
        return -1.0f;
    }
};

// Scratch state of the two-triangle fill: the edge tables (kEdgeRows rows
// each), the rows the current triangle touched and its corner selector.
struct EdgeTables {
    XKType* L;
    XKType* R;
    int32_t tmin = 0, tmax = 0;
    int32_t o = 0;
};

// How many rows beyond its corners' rows a polygon may write at most.
// Every position a fill or line reaches lies within its corners' rows but
// for the rounding of its fixed-point steps, under half a step's unit per
// step: with the corners inside the 16.16 range (outside it nothing is
// drawn) and at most a few million steps, well under 32 rows (the
// anti-aliased line reaches one row more). reachMargin (raster/sweep.h)
// tells a polygon's own, mostly far fewer.
inline constexpr int64_t kReachMargin = 32;

}  // namespace kv
