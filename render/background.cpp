#include <algorithm>

#include "base/rounding.h"
#include "render/renderer.h"

namespace kv {

namespace {

// Vertical gradient from the top colour on row 0 to the bottom colour on
// row my, each channel stepped by a real per row; rows top..bottom of it.
// A part starting lower down repeats the additions of the rows above, so
// every row gets the colour the frame's own walk gives it. A frame one row
// high has no step and shows the top colour.
void fillGradient(FrameBuffers& S, uint32_t top, uint32_t bottom, const FrameRows& rows) {
    double b = top & 0xFF, g = (top >> 8) & 0xFF, r = (top >> 16) & 0xFF;
    const double count = S.my > 0 ? S.my : 1;
    const double bi = S.my > 0 ? ((bottom & 0xFF) - b) / count : 0;
    const double gi = S.my > 0 ? (((bottom >> 8) & 0xFF) - g) / count : 0;
    const double ri = S.my > 0 ? (((bottom >> 16) & 0xFF) - r) / count : 0;
    const size_t w = static_cast<size_t>(S.mx) + 1;
    for (int32_t row = 0; row <= rows.bottom; ++row) {
        if (row >= rows.top) {
            const uint32_t colour =
                static_cast<uint32_t>(roundInt(b) + roundInt(g) * 256 + roundInt(r) * 65536);
            std::fill_n(S.q.begin() + static_cast<ptrdiff_t>(row) * S.mv, w, colour);
        }
        b = b + bi;
        g = g + gi;
        r = r + ri;
    }
}

}  // namespace

BackgroundPlan Renderer::planBackground() {
    BackgroundPlan plan{S.opMethod, S.opSolid, S.opGrad1, S.opGrad2, S.opDType, {}};
    if (plan.method == kPictureBackground) plan.image = pictureForFrame(plan.placement);
    return plan;
}

void Renderer::drawBackground(const BackgroundPlan& plan, const FrameRows& rows) {
    const auto first = S.q.begin() + static_cast<ptrdiff_t>(rows.begin);
    const auto last = S.q.begin() + static_cast<ptrdiff_t>(rows.end);
    switch (plan.method) {
        case kBlackBackground:
            std::fill(first, last, 0u);
            break;
        case kSolidBackground:
            std::fill(first, last, plan.solid);
            break;
        case kGradientBackground:
            fillGradient(S, plan.top, plan.bottom, rows);
            break;
        case kPictureBackground:
            drawPicture(plan.placement, plan.image, rows);
            break;
        default:
            break;
    }
}

}  // namespace kv
