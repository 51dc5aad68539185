#pragma once
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "raster/draw_target.h"
#include "render/draw_order.h"
#include "render/frame_parts.h"
#include "render/state.h"
#include "render/worker_pool.h"

namespace kv {

class LoadReporter;

// The drawing half of the render thread: every frame step, working on the
// shared State with work tables of its own (the draw order DrawOrder, the
// per-polygon projection, the parts' edge tables). The render thread Trd
// holds one; the headless front end, tests and benchmarks use it directly
// to draw without a thread. The fills and lines it draws with are the
// rasterizer's (raster/fills.h), each given a DrawTarget.
//
// A renderer made with several workers splits drawFrame's steps and the
// turn into parts run at once on persistent helper threads (WorkerPool);
// the frame is split into bands of rows, and every part draws every
// polygon clipped to its band, so the frame comes out exactly as one
// worker draws it.
class Renderer {
public:
    explicit Renderer(State& s, int workers = 1);

    // One frame into the first sz pixels of the frame buffer q, top row
    // first, where it is shown and written from: background, depth clear,
    // polygons, anti-aliasing. Answers false when the frame was abandoned
    // on the stop request (see setStopFlag).
    bool drawFrame(int32_t sz);
    // A flag that, once raised, makes the frame in progress end early
    // (between polygons, and every few thousand samples inside a fill).
    void setStopFlag(const std::atomic<bool>* stop) { stop_ = stop; }
    // A watcher of the stretched background's resample (none by default):
    // its progress steps arrive on the drawing thread. The window sets
    // none, since its loading window belongs to the UI thread; tests use
    // it to see the resample run and to raise the stop flag part-way.
    void setLoadReporter(LoadReporter* rep) { rep_ = rep; }
    // The auto-rotation for a frame that took dt milliseconds.
    void autoRotate(double dt);

    // The depth buffer's clear, before the first frame of a thread.
    void clrzbuff(int32_t size);

    int workers() const { return pool_.size(); }
    // The frame is done and the next one not soon (the display is awaited):
    // the helpers sleep at once rather than watch for it.
    void restHelpers() { pool_.rest(); }
    // Rows top..bottom of the frame as a fill's target. Every write to q
    // goes through the renderer (drawFrame and these targets), which so
    // knows when q no longer holds the last frame drawn.
    DrawTarget rowsTarget(int32_t top, int32_t bottom) const;

    // Geometry.
    static double arcsincosasm(double x, double y, double xx, double yy);
    void Rotate(double rx, double ry, double rz);
    // Projects a vertex; answers false when it has no usable 32-bit
    // projection (z = 0, not finite, or beyond the 32-bit range).
    bool Tr1(coord3d v, int32_t& rx, int32_t& ry) const;
    double md(int32_t i) const;
    double Calcl(const poly& a) const;

private:
    State& S;
    LoadReporter* rep_ = nullptr;
    const std::atomic<bool>* stop_ = nullptr;
    DrawOrder order_;
    // What q and the depth buffer hold from the frames drawn before (see
    // drawFrame); forgotten on every other write to them.
    mutable std::optional<KeptFrame> kept_;
    mutable std::optional<KeptDepths> keptDepths_;
    WorkerPool pool_;
    PolygonWork work_;
    std::vector<std::vector<XKType>> edgeTables_;       // two per part
    std::unique_ptr<std::atomic<int32_t>[]> filtered_;  // per part: tiles filtered
    std::vector<std::vector<uint32_t>> filterScratch_;  // per part: the filter's working copy
    std::vector<std::vector<double>> rowCost_;          // per part: by row, for splitBands
    std::vector<std::vector<int32_t>> rowCrossing_;     // per part: by row, for splitBands
    std::vector<RowSpan> partWrites_;                   // per part: the rows its polygons may write
    std::vector<double> rowWork_;                       // by row: the judged work, for splitBands
    std::vector<int32_t> crossings_;                    // by row: polygons from the row above
    std::vector<int32_t> bandTop_, bandBottom_;         // per part: the rows it draws
    std::vector<double> bandShare_;                     // per part: its share of the judged work
    std::vector<double> bandWork_;                      // per part: the judged work of its band
    std::vector<double> bandSeconds_;                   // per part: how long it drew its band
    int bands_ = 0;                                     // the bands of the last split
    std::vector<RowSpan> partJudged_;                   // per part: the rows its tables judge

    DrawTarget bandTarget(int32_t top, int32_t bottom) const;
    void judgeRows(int part, int32_t first, int32_t last, double eQuality);
    void splitBands();
    void balanceBands();
    BackgroundPlan planBackground();
    std::optional<PlainFrame> plainFrame(const BackgroundPlan& plan, int32_t sz) const;
    RowSpan writtenRows() const;
    TRawImage pictureForFrame(int32_t placement);
    void drawBackground(const BackgroundPlan& plan, const FrameRows& rows);
    void drawPicture(int32_t placement, const TRawImage& img, const FrameRows& rows);
    FrameOptions frameOptions() const;
    void projectPart(int part, const FrameOptions& o);
    void orderPolygons(const FrameOptions& o);
    void drawPolygons(const DrawTarget& t, EdgeTables& e, const FrameOptions& o);
    void drawInBatches(const DrawTarget& t, const FrameOptions& o);
    void drawOutlines(const DrawTarget& t, int32_t i, const FrameOptions& o) const;
    // Whether polygon i can write any row of t's band.
    bool reaches(int32_t i, const DrawTarget& t) const {
        const RowSpan& r = work_.reach[i];
        return work_.usable[i] && r.bottom >= t.top && r.top <= t.bottom;
    }
    void drawBand(int part, const FrameOptions& o);
    void fillPolygon(const DrawTarget& t, EdgeTables& e, int32_t i, const FrameOptions& o);
    void filterPart(int part);
    int32_t filterColumn(int part) const;
    FrameRows partRows(int part, size_t n) const;
    template <class Job>
    void inParts(Job job) {
        pool_.run(job);
    }
};

}  // namespace kv
