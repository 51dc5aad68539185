#pragma once
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "raster/draw_target.h"
#include "raster/pixel.h"
#include "render/depth_sort.h"
#include "render/frame_parts.h"
#include "render/frame_scratch.h"
#include "render/state.h"
#include "render/worker_pool.h"

namespace kv {

class LoadReporter;

// The drawing half of the render thread: every frame step, and the
// frame-wide fills and lines under their short names, working on the
// shared State with work tables of its own (FrameScratch). The render
// thread Trd holds one; the headless front end, tests and benchmarks use
// it directly to draw without a thread.
//
// A renderer made with several workers splits drawFrame's steps and the
// turn into parts run at once on persistent helper threads (WorkerPool);
// the frame is split into bands of rows, and every part draws every
// polygon clipped to its band, so the frame comes out exactly as one
// worker draws it. The single steps below (ProceedBackGround, showall, ...)
// work on the whole frame, on the calling thread but for showall's sort,
// which may share its work with the helpers.
class Renderer {
public:
    explicit Renderer(State& s, int workers = 1);

    // One frame up to the copy into the frame image e of sz pixels:
    // background, depth clear, polygons, anti-aliasing, copy. Answers false
    // when the frame was abandoned on the stop request (see setStopFlag).
    bool drawFrame(uint32_t* e, int32_t sz);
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

    // Frame steps.
    void ProceedBackGround(int32_t Sz);
    void FsAntiAliase();
    void clrzbuff(int32_t size);
    void makeMove(uint32_t* e, int32_t sz) const;
    void showall();

    int workers() const { return pool_.size(); }
    // The work tables of the single steps (the depth fills' polygon oo...).
    FrameScratch& scratch() { return scratch_; }
    // The whole frame as a fill's target; rows top..bottom of it. Every
    // write to q goes through the renderer (these targets, the steps, vdraw),
    // which so knows when q no longer holds the last frame drawn.
    DrawTarget frameTarget() const;
    DrawTarget rowsTarget(int32_t top, int32_t bottom) const;

    // Geometry.
    static double arcsincosasm(double x, double y, double xx, double yy);
    void Rotate(double rx, double ry, double rz);
    // Projects a vertex; answers false when it has no usable 32-bit
    // projection (z = 0, not finite, or beyond the 32-bit range).
    bool Tr1(coord3d v, int32_t& rx, int32_t& ry) const;
    double md(int32_t i) const;
    double Calcl(const poly& a) const;

    // Pixel primitives.
    void vdraw(uint16_t x, uint16_t y, uint32_t col) {
        plain_.reset();
        if (x <= S.mx && y <= S.my) S.q[static_cast<uint32_t>(y) * S.mv + x] = col;
    }
    uint32_t vget(int32_t x, int32_t y) const {
        if (x >= 0 && x <= S.mx && y >= 0 && y <= S.my)
            return S.q[static_cast<uint32_t>(y) * S.mv + static_cast<uint32_t>(x)];
        return 0;
    }
    float getz(uint16_t x, uint16_t y) const {
        if (x < S.mx && y < S.my) return S.ZB[static_cast<uint32_t>(y) * S.mv + x];
        return -1.0f;
    }
    static uint32_t makemask(int32_t r, int32_t g, int32_t b) { return kv::makemask(r, g, b); }
    static void getmask(int32_t& r, int32_t& g, int32_t& b, uint32_t col) {
        kv::getmask(r, g, b, col);
    }

    // Quadrilateral sweep fills, plain and lit, without and with depth test.
    void Dmt(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3, int32_t x4,
             int32_t y4, const texture& a);
    void Dmtl(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3, int32_t x4,
              int32_t y4, const texture& a, double lum);
    void DmtZ(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3, int32_t x4,
              int32_t y4, const texture& a);
    void DmtlZ(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3, int32_t x4,
               int32_t y4, const texture& a, double lum);

    // Two-triangle fill.
    void Dft2(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3, int32_t x4,
              int32_t y4, const texture& b);
    void Df3k(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3,
              const texture& b);
    void DrawEdge(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint8_t tt);

    // Outlines in gColor.
    void Linia(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    void Linefast(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    void LineAA(int32_t x1, int32_t y1, int32_t x2, int32_t y2);

private:
    State& S;
    LoadReporter* rep_ = nullptr;
    const std::atomic<bool>* stop_ = nullptr;
    FrameScratch scratch_;
    // What q and the frame image hold when the last frame drawn was its
    // background alone (drawFrame); cleared by every other write to q.
    mutable std::optional<PlainFrame> plain_;
    WorkerPool pool_;
    PolygonWork work_;
    DepthSorter sorter_;
    std::vector<std::vector<XKType>> edgeTables_;       // two per part
    std::unique_ptr<std::atomic<int32_t>[]> filtered_;  // per part: tiles filtered
    std::vector<std::vector<uint32_t>> filterScratch_;  // per part: the filter's working copy
    std::vector<double> rowCost_;                       // per row, for splitBands
    std::vector<int32_t> bandTop_, bandBottom_;         // per part: the rows it draws
    std::vector<double> bandShare_;                     // per part: its share of the judged work
    std::vector<double> bandWork_;                      // per part: the judged work of its band
    std::vector<double> bandSeconds_;                   // per part: how long it drew its band

    DrawTarget bandTarget(int32_t top, int32_t bottom) const;
    void splitBands();
    void balanceBands();
    BackgroundPlan planBackground();
    std::optional<PlainFrame> plainFrame(const BackgroundPlan& plan, const FrameOptions& o,
                                         const uint32_t* e, int32_t sz) const;
    TRawImage pictureForFrame(int32_t placement);
    void drawBackground(const BackgroundPlan& plan, const FrameRows& rows);
    void drawPicture(int32_t placement, const TRawImage& img, const FrameRows& rows);
    void QS(int32_t l, int32_t r);
    void partition(int32_t l, int32_t r, int32_t& i, int32_t& j);
    void quickSortOrder(int32_t p);
    FrameOptions frameOptions() const;
    void projectPart(int part, const FrameOptions& o);
    void orderPolygons(const FrameOptions& o);
    void drawPolygons(const DrawTarget& t, EdgeTables& e, const FrameOptions& o);
    void drawBand(int part, const FrameOptions& o);
    void fillPolygon(const DrawTarget& t, EdgeTables& e, int32_t i, const FrameOptions& o);
    void filterPart(int part, uint32_t* e, int32_t sz);
    int32_t filterColumn(int part) const;
    void copyRows(uint32_t* e, int32_t sz, int32_t first, int32_t last) const;
    void copyColumns(uint32_t* e, int32_t sz, int32_t first, int32_t last, int32_t left,
                     int32_t right) const;
    void copyBand(int part, uint32_t* e, int32_t sz) const;
    FrameRows partRows(int part, size_t n) const;
    template <class Job>
    void inParts(Job job) {
        pool_.run(job);
    }
    // Runs draw with the scratch edge tables, row bounds and corner
    // selector of the two-triangle fill, and keeps what it leaves there.
    template <class Draw>
    void withEdgeTables(Draw draw) {
        EdgeTables e{scratch_.L.data(), scratch_.R.data(), scratch_.tmin, scratch_.tmax,
                     scratch_._0};
        draw(e);
        scratch_.tmin = e.tmin;
        scratch_.tmax = e.tmax;
        scratch_._0 = e.o;
    }
};

}  // namespace kv
