#include <algorithm>

#include "images/resample.h"
#include "render/renderer.h"

namespace kv {

// Picture placements of the background, by opDType (kCentred, kTiled,
// kStretched); any other value writes nothing. An empty picture (none
// chosen, or none loaded) shows a black frame in all three placements.
// Each draws the rows of one part of the frame.

namespace {

// The picture's middle on the frame's middle, on black. Only the part that
// falls inside the frame rows is visited.
void drawCentred(FrameBuffers& S, const TRawImage& img, const FrameRows& rows) {
    const int32_t ix = S.mx / 2 - img.MX / 2, iy = S.my / 2 - img.MY / 2;
    const int32_t lastI = std::min(img.MX - 1, S.mx - ix);
    const int32_t lastJ = std::min({img.MY - 1, S.my - iy, rows.bottom - iy});
    for (int32_t j = std::max({0, -iy, rows.top - iy}); j <= lastJ; ++j)
        for (int32_t i = std::max(0, -ix); i <= lastI; ++i)
            S.q[static_cast<size_t>(j + iy) * S.mv + static_cast<size_t>(i + ix)] =
                img.P[static_cast<size_t>(j) * img.MX + i];
}

// Every frame pixel (x, y) shows picture pixel (x mod MX, y mod MY).
void drawTiled(FrameBuffers& S, const TRawImage& img, const FrameRows& rows) {
    for (int32_t y = rows.top; y <= rows.bottom; ++y) {
        const uint32_t* src = img.P.get() + static_cast<size_t>(y % img.MY) * img.MX;
        uint32_t* dst = S.q.data() + static_cast<size_t>(y) * S.mv;
        for (int32_t x = 0; x <= S.mx; ++x) dst[x] = src[x % img.MX];
    }
}

}  // namespace

// The picture a frame shows. The stretched placement resamples it to the
// frame size when the sizes differ, on the calling thread before the parts
// start; the copy then replaces opBakpic (unless the UI side chose another
// picture meanwhile) and is reused until the frame size changes. The UI
// side's own reference keeps the old block. The resample ends part-way on
// the stop request, like the sweep; the frame is then abandoned, and the
// picture stays as it was.
TRawImage Renderer::pictureForFrame(int32_t placement) {
    TRawImage img = S.opBakpic.get();
    const int32_t w = S.mx + 1, h = S.my + 1;
    if (placement == kStretched && !img.empty() && (img.MX != w || img.MY != h)) {
        const TRawImage seen = img;
        if (ResizeRI(img, w, h, rep_ ? *rep_ : silentReporter(), stop_))
            S.opBakpic.replace(seen, img);
    }
    return img;
}

void Renderer::drawPicture(int32_t placement, const TRawImage& img, const FrameRows& rows) {
    if (placement < kCentred || placement > kStretched) return;
    const auto first = S.q.begin() + static_cast<ptrdiff_t>(rows.begin);
    if (img.empty() || placement == kCentred)
        std::fill(first, S.q.begin() + static_cast<ptrdiff_t>(rows.end), 0u);
    if (img.empty()) return;
    if (placement == kCentred)
        drawCentred(S, img, rows);
    else if (placement == kTiled)
        drawTiled(S, img, rows);
    else {
        // One block copy of the resampled picture, this part's share of it.
        const size_t have = std::min(rows.end, static_cast<size_t>(img.MX) * img.MY);
        if (have > rows.begin) std::copy(img.P.get() + rows.begin, img.P.get() + have, first);
    }
}

}  // namespace kv
