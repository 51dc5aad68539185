#include "render/renderer.h"

namespace kv {

namespace {

// n / 6 rounded to the nearest integer, ties to even.
uint32_t sixthRounded(uint32_t n) {
    const uint32_t q = n / 6, rem = n % 6;
    return (rem > 3 || (rem == 3 && (q & 1) != 0)) ? q + 1 : q;
}

// One channel of the filter: (up + down + left + right + 2 centre) / 6.
uint32_t filtered(uint32_t u, uint32_t d, uint32_t l, uint32_t r, uint32_t c, int shift,
                  uint32_t mask) {
    const auto ch = [shift, mask](uint32_t p) { return (p >> shift) & mask; };
    return sixthRounded(ch(u) + ch(d) + ch(l) + ch(r) + 2 * ch(c));
}

}  // namespace

// Smooths the frame in place, row by row from the top and left to right, so
// each pixel sees its upper and left neighbours already filtered. The top
// row, the two bottom rows, the two left columns and the right column stay
// as they are. Red is everything above bit 16, as the pixel unpacking reads it.
void Renderer::FsAntiAliase() {
    const int32_t mx = S.mx, my = S.my, mv = S.mv;
    if (my - 2 <= 0 || mx - 2 <= 0) return;
    uint32_t* q = S.q.data();
    for (int32_t y = 1; y <= my - 2; ++y) {
        uint32_t* row = q + static_cast<size_t>(y) * mv;
        const uint32_t* up = row - mv;
        const uint32_t* down = row + mv;
        for (int32_t x = 2; x <= mx - 1; ++x) {
            const uint32_t u = up[x], d = down[x], l = row[x - 1], r = row[x + 1], c = row[x];
            row[x] = (filtered(u, d, l, r, c, 16, 0xFFFF) << 16) +
                     (filtered(u, d, l, r, c, 8, 0xFF) << 8) + filtered(u, d, l, r, c, 0, 0xFF);
        }
    }
}

}  // namespace kv
