#include <algorithm>

#include "images/resample.h"
#include "render/renderer.h"

namespace kv {

// Picture placements of the background, by opDType: 0 centred, 1 tiled,
// 2 stretched; any other value writes nothing. An empty picture (none
// chosen, or none loaded) shows a black frame in all three placements.

namespace {

// The picture's middle on the frame's middle, on black. Only the part that
// falls inside the frame is visited, each pixel written through vdraw.
void drawCentred(Renderer& r, const State& S, const TRawImage& img) {
    const int32_t ix = S.mx / 2 - img.MX / 2, iy = S.my / 2 - img.MY / 2;
    const int32_t lastI = std::min(img.MX - 1, S.mx - ix);
    const int32_t lastJ = std::min(img.MY - 1, S.my - iy);
    for (int32_t j = std::max(0, -iy); j <= lastJ; ++j)
        for (int32_t i = std::max(0, -ix); i <= lastI; ++i)
            r.vdraw(static_cast<uint16_t>(i + ix), static_cast<uint16_t>(j + iy),
                    img.P[static_cast<size_t>(j) * img.MX + i]);
}

// Every frame pixel (x, y) shows picture pixel (x mod MX, y mod MY).
void drawTiled(State& S, const TRawImage& img) {
    for (int32_t y = 0; y <= S.my; ++y) {
        const uint32_t* src = img.P.get() + static_cast<size_t>(y % img.MY) * img.MX;
        uint32_t* dst = S.q.data() + static_cast<size_t>(y) * S.mv;
        for (int32_t x = 0; x <= S.mx; ++x) dst[x] = src[x % img.MX];
    }
}

// The picture resampled to the frame size, copied as one block. It is
// resampled only when the sizes differ; the copy then replaces opBakpic
// (unless the UI side chose another picture meanwhile) and is reused until
// the frame size changes. The UI side's own reference keeps the old block.
void drawStretched(State& S, TRawImage img, size_t n, LoadReporter& rep) {
    const int32_t w = S.mx + 1, h = S.my + 1;
    if (img.MX != w || img.MY != h) {
        const TRawImage seen = img;
        ResizeRI(img, w, h, rep);
        S.opBakpic.replace(seen, img);
    }
    std::copy_n(img.P.get(), std::min(n, static_cast<size_t>(img.MX) * img.MY), S.q.begin());
}

}  // namespace

void Renderer::drawPictureBackground(size_t n) {
    const int32_t placement = S.opDType;
    if (placement < 0 || placement > 2) return;
    const TRawImage img = S.opBakpic.get();
    if (img.empty() || placement == 0) std::fill_n(S.q.begin(), n, 0u);
    if (img.empty()) return;
    if (placement == 0) drawCentred(*this, S, img);
    else if (placement == 1) drawTiled(S, img);
    else drawStretched(S, img, n, rep_ ? *rep_ : silentReporter());
}

}  // namespace kv
