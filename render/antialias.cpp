#include <array>

#include "render/renderer.h"

namespace kv {

namespace {

// n / 6 rounded to the nearest integer, ties to even.
constexpr uint32_t sixthRounded(uint32_t n) {
    const uint32_t q = n / 6, rem = n % 6;
    return (rem > 3 || (rem == 3 && (q & 1) != 0)) ? q + 1 : q;
}

// Every result for channel sums of 8-bit channels, 0..6 * 255.
constexpr auto kSixths = [] {
    std::array<uint8_t, 6 * 255 + 1> t{};
    for (uint32_t n = 0; n < t.size(); ++n) t[n] = static_cast<uint8_t>(sixthRounded(n));
    return t;
}();

uint32_t sixth(uint32_t n) { return n < kSixths.size() ? kSixths[n] : sixthRounded(n); }

// A pixel's three channels spread into 20-bit lanes of one 64-bit value,
// so the channel sums of several pixels are formed in one addition each.
// Red is everything from bit 16 up, as the pixel unpacking reads it.
uint64_t spread(uint32_t p) {
    return (p & 0xFF) | (uint64_t{p & 0xFF00} << 12) | (uint64_t{p >> 16} << 40);
}

}  // namespace

// Smooths the frame in place: each channel becomes (up + down + left +
// right + 2 centre) / 6, rounded. Rows are visited from the top and each
// from left to right, so a pixel sees its upper and left neighbours already
// filtered. The top row, the two bottom rows, the two left columns and the
// right column stay as they are.
void Renderer::FsAntiAliase() {
    const int32_t mx = S.mx, my = S.my, mv = S.mv;
    if (my - 2 <= 0 || mx - 2 <= 0) return;
    for (int32_t y = 1; y <= my - 2; ++y) {
        uint32_t* row = S.q.data() + static_cast<size_t>(y) * mv;
        const uint32_t* up = row - mv;
        const uint32_t* down = row + mv;
        uint64_t left = spread(row[1]), centre = spread(row[2]);
        for (int32_t x = 2; x <= mx - 1; ++x) {
            const uint64_t right = spread(row[x + 1]);
            const uint64_t sum = spread(up[x]) + spread(down[x]) + left + right + 2 * centre;
            const uint32_t r = sixth(static_cast<uint32_t>(sum >> 40));
            const uint32_t g = kSixths[(sum >> 20) & 0xFFFFF];
            const uint32_t b = kSixths[sum & 0xFFFFF];
            row[x] = (r << 16) + (g << 8) + b;
            left = b | (uint64_t{g} << 20) | (uint64_t{r} << 40);
            centre = right;
        }
    }
}

}  // namespace kv
