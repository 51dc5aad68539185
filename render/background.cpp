#include <algorithm>

#include "render/renderer.h"
#include "render/rounding.h"

namespace kv {

namespace {

// Vertical gradient from opGrad1 on the top row to opGrad2 on the bottom
// row, each channel stepped by a real per row. A frame one row high has no
// step and shows the top colour.
void fillGradient(State& S, uint32_t top, uint32_t bottom) {
    double b = top & 0xFF, g = (top >> 8) & 0xFF, r = (top >> 16) & 0xFF;
    const double rows = S.my > 0 ? S.my : 1;
    const double bi = S.my > 0 ? ((bottom & 0xFF) - b) / rows : 0;
    const double gi = S.my > 0 ? (((bottom >> 8) & 0xFF) - g) / rows : 0;
    const double ri = S.my > 0 ? (((bottom >> 16) & 0xFF) - r) / rows : 0;
    const size_t w = static_cast<size_t>(S.mx) + 1;
    for (int32_t row = 0; row <= S.my; ++row) {
        const uint32_t colour = static_cast<uint32_t>(roundInt(b) + roundInt(g) * 256 +
                                                      roundInt(r) * 65536);
        std::fill_n(S.q.begin() + static_cast<ptrdiff_t>(row) * S.mv, w, colour);
        b = b + bi;
        g = g + gi;
        r = r + ri;
    }
}

}  // namespace

void Renderer::ProceedBackGround(int32_t Sz) {
    const size_t n = std::min<size_t>(static_cast<size_t>(std::max(Sz, 0)), S.q.size());
    switch (S.opMethod) {
        case 0:
            std::fill_n(S.q.begin(), n, 0u);
            break;
        case 1:
            std::fill_n(S.q.begin(), n, S.opSolid.get());
            break;
        case 2:
            fillGradient(S, S.opGrad1, S.opGrad2);
            break;
        case 3:
            drawPictureBackground(n);
            break;
        default:
            break;
    }
}

}  // namespace kv
