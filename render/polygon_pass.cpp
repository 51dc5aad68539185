#include <algorithm>
#include <array>
#include <chrono>

#include "raster/fills.h"
#include "raster/sweep.h"
#include "raster/sweep_batch.h"
#include "raster/sweep_path.h"
#include "render/renderer.h"
#include "render/vector_project.h"

namespace kv {

namespace {

// A polygon's projected corners as the fills take them.
Quad quadOf(const std::array<int32_t, 8>& xy) {
    return {xy[0], xy[1], xy[2], xy[3], xy[4], xy[5], xy[6], xy[7]};
}

}  // namespace

FrameOptions Renderer::frameOptions() const {
    return {S.gt, S.gl, S.lFastt, S.zBufferOn, S.fsaaChecked, S.mpLight, S.pcOn, S.eQuality};
}

// Projects part's share of the polygons; with the depth buffer off also
// their mean depths, and with lit fills their brightness; and judges
// their drawing work by row.
void Renderer::projectPart(int part, const FrameOptions& o) {
    const int64_t p = S.p, parts = workers();
    const auto first = static_cast<int32_t>(p * part / parts + 1);
    const auto last = static_cast<int32_t>(p * (part + 1) / parts);
    const bool vector = sweepPath() == SweepPath::Avx512;
    const auto centreX = static_cast<double>(S.mx / 2), centreY = static_cast<double>(S.my / 2);
    for (int32_t i = first; i <= last; ++i) {
        auto& c = work_.corners[i];
        bool usable = vector && projectQuadAvx512(S.a[i], S.scale, centreX, centreY, c);
        if (!usable) {
            usable = true;
            for (int j = 0; j < 4; ++j) usable &= Tr1(S.a[i][j + 1], c[2 * j], c[2 * j + 1]);
        }
        work_.usable[i] = usable;
        if (!o.zBufferOn) order_.la[i] = md(i);
        if (o.gt && o.mpLight == 1) work_.lum[i] = Calcl(S.a[i]);
    }
    judgeRows(part, first, last, o.eQuality);
}

// The draw order k: file order with the depth buffer on, otherwise
// farthest mean depth first (the depths projection left in la).
void Renderer::orderPolygons(const FrameOptions& o) { order_.settle(S.p, o.zBufferOn, pool_); }

void Renderer::fillPolygon(const DrawTarget& t, EdgeTables& e, int32_t i, const FrameOptions& o) {
    const int32_t slot = S.c[i];
    // A polygon without a valid slot (left by a load that failed part-way)
    // is not filled.
    if (slot < 1 || slot > kMaxSlots) return;
    const texture& tex = S.b[slot];
    const Quad c = quadOf(work_.corners[i]);
    if (o.mpLight == 1) {
        if (o.zBufferOn)
            depthSweepFillLit(t, c, tex, o.eQuality, S.a[i], work_.lum[i]);
        else
            sweepFillLit(t, c, tex, o.eQuality, work_.lum[i]);
    } else if (o.pcOn == 1) {
        if (o.zBufferOn)
            depthSweepFill(t, c, tex, o.eQuality, S.a[i]);
        else
            sweepFill(t, c, tex, o.eQuality);
    } else {
        twoTriangleFill(t, e, c, tex);
    }
}

// Every polygon in draw order, clipped to the target's rows: reaches()
// passes over a polygon with a corner whose projection is unusable (at or
// beyond the eye's plane, or not finite), and one whose corners lie well
// away from the rows, which cannot write there. Outlines follow their
// polygon's fill. Sweep fills go in batches on the vector path.
void Renderer::drawPolygons(const DrawTarget& t, EdgeTables& e, const FrameOptions& o) {
    const bool swept = o.mpLight == 1 || o.pcOn == 1;
    if (o.gt && swept && sweepPath() == SweepPath::Avx512) return drawInBatches(t, o);
    for (int32_t n = 1; n <= S.p; ++n) {
        if (t.stopping()) return;
        const int32_t i = order_.k[n];
        if (!reaches(i, t)) continue;
        if (o.gt) fillPolygon(t, e, i, o);
        if (o.gl) drawOutlines(t, i, o);
    }
}

void Renderer::drawOutlines(const DrawTarget& t, int32_t i, const FrameOptions& o) const {
    const auto line = o.lFastt ? fastLine : smoothLine;
    const auto& c = work_.corners[i];
    line(t, c[0], c[1], c[2], c[3], State::gColor);
    line(t, c[0], c[1], c[4], c[5], State::gColor);
    line(t, c[2], c[3], c[6], c[7], State::gColor);
    line(t, c[4], c[5], c[6], c[7], State::gColor);
}

// drawPolygons' sweep fills, a batch of polygons at a time, each followed
// by its outlines when they are on. A polygon without a valid texture slot
// (left by a load that failed part-way) is not filled, but keeps its
// place for its outlines.
void Renderer::drawInBatches(const DrawTarget& t, const FrameOptions& o) {
    QuadBatch b;
    struct Outlines {
        const Renderer& r;
        const DrawTarget& t;
        const FrameOptions& o;
        const QuadBatch& b;
    } outlines{*this, t, o, b};
    AfterEach after;
    if (o.gl)
        after = {[](void* c, int i) {
                     const auto& x = *static_cast<Outlines*>(c);
                     x.r.drawOutlines(x.t, x.b.id[i], x.o);
                 },
                 &outlines};
    const auto sweep = o.zBufferOn ? depthSweepFillBatch : sweepFillBatch;
    const auto flush = [&] {
        if (b.n > 0) sweep(t, b, o.eQuality, after);
        b.n = 0;
    };
    const bool lit = o.mpLight == 1;
    for (int32_t n = 1; n <= S.p; ++n) {
        if (t.stopping()) return;
        const int32_t i = order_.k[n];
        if (!reaches(i, t)) continue;
        const int32_t slot = S.c[i];
        if (slot < 1 || slot > kMaxSlots) {
            flush();
            if (o.gl) drawOutlines(t, i, o);
            continue;
        }
        b.add(quadOf(work_.corners[i]), S.b[slot],
              {lit, lit ? work_.lum[i] : 0.0, o.zBufferOn ? &S.a[i] : nullptr}, i);
        if (b.full()) flush();
    }
    flush();
}

// Draws the part's band and times it, for balanceBands.
void Renderer::drawBand(int part, const FrameOptions& o) {
    if (bandTop_[part] > bandBottom_[part]) return;  // a part without a band
    const auto start = std::chrono::steady_clock::now();
    EdgeTables e{edgeTables_[2 * part].data(), edgeTables_[2 * part + 1].data()};
    drawPolygons(bandTarget(bandTop_[part], bandBottom_[part]), e, o);
    bandSeconds_[part] =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace kv
