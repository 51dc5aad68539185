#include <algorithm>

#include "render/antialias_rows.h"
#include "render/renderer.h"

namespace kv {

Renderer::Renderer(State& s, int workers)
    : S(s),
      pool_(workers),
      edgeTables_(static_cast<size_t>(2 * pool_.capacity()), std::vector<XKType>(kEdgeRows)),
      filtered_(std::make_unique<std::atomic<int32_t>[]>(static_cast<size_t>(pool_.capacity()))),
      filterScratch_(static_cast<size_t>(pool_.capacity()), std::vector<uint32_t>(kTileScratch)),
      rowCost_(static_cast<size_t>(pool_.capacity()), std::vector<double>(kMaxH + 2)),
      rowCrossing_(static_cast<size_t>(pool_.capacity()), std::vector<int32_t>(kMaxH + 2)),
      partWrites_(static_cast<size_t>(pool_.capacity())),
      rowWork_(kMaxH + 1),
      crossings_(kMaxH + 1),
      bandTop_(static_cast<size_t>(pool_.capacity())),
      bandBottom_(static_cast<size_t>(pool_.capacity())),
      bandShare_(static_cast<size_t>(pool_.capacity()), 1.0 / pool_.capacity()),
      bandWork_(static_cast<size_t>(pool_.capacity())),
      bandSeconds_(static_cast<size_t>(pool_.capacity())),
      partJudged_(static_cast<size_t>(pool_.capacity())) {}

// Rows top..bottom of the frame as a target, for the parts of drawFrame's
// polygon round (which has forgotten the plain frame already).
DrawTarget Renderer::bandTarget(int32_t top, int32_t bottom) const {
    return {S.q.data(), S.ZB.data(), S.mv, S.mx, S.my, top, bottom, stop_};
}

FrameRows Renderer::partRows(int part, size_t n) const {
    const int64_t h = int64_t{S.my} + 1, parts = pool_.size();
    const auto top = static_cast<int32_t>(h * part / parts);
    const auto bottom = static_cast<int32_t>(h * (part + 1) / parts - 1);
    const size_t begin = std::min(static_cast<size_t>(top) * S.mv, n);
    const size_t end = part == parts - 1 ? n : std::min(static_cast<size_t>(bottom + 1) * S.mv, n);
    return {top, bottom, begin, std::max(begin, end)};
}

namespace {

// Rows of rows within span: rows itself where the span covers it.
FrameRows within(const FrameRows& rows, RowSpan span, uint32_t mv) {
    if (span.top <= rows.top && span.bottom >= rows.bottom) return rows;
    const int32_t top = std::max(rows.top, span.top), bottom = std::min(rows.bottom, span.bottom);
    if (top > bottom) return {top, bottom, rows.begin, rows.begin};
    const size_t begin = std::max(rows.begin, static_cast<size_t>(top) * mv);
    const size_t end = std::min(rows.end, static_cast<size_t>(bottom + 1) * mv);
    return {top, bottom, begin, std::max(begin, end)};
}

}  // namespace

// One frame, in up to three rounds of parts: background, depth clear and
// projection; the polygons of each band; the filter. The draw order and
// the bands of the polygon round are settled between the first two.
// A frame without polygons and without the filter needs one round only.
//
// A frame on a background of a plain kind, the same as the frame before,
// draws it again only in the rows the polygons before may have written
// (none, for a frame without polygons): the other rows of q hold it
// already. Likewise the depth buffer is cleared again only in the rows
// written since it was last cleared. The rows a polygon may write lie
// within its corners' rows and its margin of reachMargin.
bool Renderer::drawFrame(int32_t sz) {
    const FrameOptions o = frameOptions();
    const size_t n = std::min<size_t>(static_cast<size_t>(std::max(sz, 0)), S.q.size());
    const size_t zn = std::min<size_t>(static_cast<size_t>(std::max(sz, 0)), S.ZB.size());
    const BackgroundPlan plan = planBackground();
    // A stop request met while the background picture was resampled.
    if (stop_ && stop_->load(std::memory_order_relaxed)) return false;
    const bool oneRound = S.p == 0 && !o.fsaa;
    const RowSpan all{0, S.my};
    const std::optional<PlainFrame> background = plainFrame(plan, sz);
    const RowSpan redraw =
        background && kept_ && kept_->background == *background ? kept_->written : all;
    const DepthLayout depths{S.mx, S.my, S.mv, zn};
    const RowSpan reclear =
        keptDepths_ && keptDepths_->layout == depths ? keptDepths_->written : all;
    const bool clears = o.zBufferOn && !reclear.empty();
    kept_.reset();
    S.rott = true;
    if (!redraw.empty() || clears || S.p > 0)
        inParts([&](int part) {
            if (!redraw.empty()) drawBackground(plan, within(partRows(part, n), redraw, S.mv));
            if (clears) {
                const FrameRows z = within(partRows(part, zn), reclear, S.mv);
                std::fill(S.ZB.begin() + static_cast<ptrdiff_t>(z.begin),
                          S.ZB.begin() + static_cast<ptrdiff_t>(z.end), kDepthClear);
            }
            projectPart(part, o);
        });
    // Clear also without polygons: the frame is presented next, and a move
    // on the UI side waits for the flag, so it must not stay set while the
    // render thread waits for the display.
    S.rott = false;
    const RowSpan written = writtenRows();
    if (o.zBufferOn) keptDepths_ = KeptDepths{depths, written};
    if (background && !o.fsaa) kept_ = KeptFrame{*background, written};
    if (oneRound) return true;
    orderPolygons(o);
    splitBands();
    inParts([&](int part) { drawBand(part, o); });  // the band splitBands gave the part
    // An abandoned frame is not finished: the filter's wave of strips
    // would only pass it on (and its times say nothing of the bands).
    if (stop_ && stop_->load(std::memory_order_relaxed)) return false;
    balanceBands();
    if (!o.fsaa) return true;
    for (int part = 0; part < workers(); ++part)
        filtered_[part].store(0, std::memory_order_relaxed);
    inParts([&](int part) { filterPart(part); });
    return true;
}

// The frame's background as a PlainFrame, when it depends on its colours
// only.
std::optional<PlainFrame> Renderer::plainFrame(const BackgroundPlan& plan, int32_t sz) const {
    const bool plainMethod = plan.method == kBlackBackground || plan.method == kSolidBackground ||
                             plan.method == kGradientBackground;
    if (!plainMethod) return std::nullopt;
    return PlainFrame{plan.method, plan.solid, plan.top, plan.bottom, S.mx, S.my, S.mv, sz};
}

void Renderer::autoRotate(double dt) {
    const double rx = S.xsign * dt * S.xc * 0.00025;
    const double ry = S.ysign * dt * S.yc * 0.00025;
    const double rz = S.zsign * dt * S.zc * 0.00025;
    Rotate(rx, ry, rz);
}

// The rows this frame's polygons may write, found by their projection.
RowSpan Renderer::writtenRows() const {
    RowSpan rows;
    if (S.p > 0)
        for (int part = 0; part < workers(); ++part) rows = joined(rows, partWrites_[part]);
    return rows;
}

void Renderer::clrzbuff(int32_t size) {
    keptDepths_.reset();
    if (size <= 0) return;
    const auto n = std::min<size_t>(static_cast<size_t>(size), S.ZB.size());
    std::fill_n(S.ZB.begin(), n, kDepthClear);
}

}  // namespace kv
