#include <algorithm>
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

// One row of the filter from column `from` on, left to right. The left
// neighbour is read as it stands, so a run that starts where an earlier
// run of the row stopped sees it filtered.
class RowFilter {
public:
    RowFilter(uint32_t* q, int32_t y, int32_t mv, int32_t from)
        : row_(q + static_cast<size_t>(y) * mv),
          up_(row_ - mv),
          down_(row_ + mv),
          left_(spread(row_[from - 1])),
          centre_(spread(row_[from])) {}

    void run(int32_t from, int32_t to) {
        for (int32_t x = from; x <= to; ++x) step(x);
    }

    // Filters column x; the columns left of it in this row are done.
    void step(int32_t x) {
        const uint64_t right = spread(row_[x + 1]);
        const uint64_t sum = spread(up_[x]) + spread(down_[x]) + left_ + right + 2 * centre_;
        const uint32_t r = sixth(static_cast<uint32_t>(sum >> 40));
        const uint32_t g = kSixths[(sum >> 20) & 0xFFFFF];
        const uint32_t b = kSixths[sum & 0xFFFFF];
        row_[x] = (r << 16) + (g << 8) + b;
        left_ = b | (uint64_t{g} << 20) | (uint64_t{r} << 40);
        centre_ = right;
    }

private:
    uint32_t* row_;
    const uint32_t* up_;
    const uint32_t* down_;
    uint64_t left_, centre_;
};

// Rows top..bottom, columns from..to, in the single walk's result. Each
// pixel waits for its left neighbour, so a row alone is one long chain of
// dependent steps; two rows are filtered together, the lower one a column
// behind, so that its pixel's upper neighbour is done and the upper row's
// lower neighbour is not yet: two chains run side by side.
void filterRows(uint32_t* q, int32_t mv, int32_t top, int32_t bottom, int32_t from, int32_t to) {
    int32_t y = top;
    for (; y + 1 <= bottom; y += 2) {
        RowFilter upper(q, y, mv, from), lower(q, y + 1, mv, from);
        upper.step(from);
        for (int32_t x = from + 1; x <= to; ++x) {
            upper.step(x);
            lower.step(x - 1);
        }
        lower.step(to);
    }
    if (y == bottom) RowFilter(q, y, mv, from).run(from, to);
}

constexpr int32_t kRun = 128;  // columns of the filter's strips

}  // namespace

// Smooths the frame in place: each channel becomes (up + down + left +
// right + 2 centre) / 6, rounded. Rows are visited from the top and each
// from left to right, so a pixel sees its upper and left neighbours already
// filtered. The top row, the two bottom rows, the two left columns and the
// right column stay as they are.
void Renderer::FsAntiAliase() {
    const int32_t mx = S.mx, my = S.my, mv = S.mv;
    if (my - 2 <= 0 || mx - 2 <= 0) return;
    filterRows(S.q.data(), mv, 1, my - 2, 2, mx - 1);
}

// The filter and the copy into the frame image e, split among the parts.
// A pixel's result depends only on its upper and left neighbours being
// filtered and its lower and right ones not yet, so any order that visits
// each pixel after the one above it and the one left of it gives the
// single walk's frame. Each part filters the rows of its band in strips of
// kRun columns, a strip top to bottom and the strips from the left, and
// starts a strip only once the band above has finished that strip;
// filtered_[part] counts the strips a part has finished. A band is copied
// once it is done; rows outside the filtered region never change.
void Renderer::filterPart(int part, uint32_t* e, int32_t sz) {
    const int32_t mx = S.mx, my = S.my, mv = S.mv;
    const FrameRows band = partRows(part, 0);
    if (my - 2 > 0 && mx - 2 > 0) {
        const int32_t top = std::max(band.top, 1), bottom = std::min(band.bottom, my - 2);
        int32_t strip = 0;
        for (int32_t from = 2; from <= mx - 1; from += kRun, ++strip) {
            const int32_t to = std::min(from + kRun - 1, mx - 1);
            if (part > 0) waitAtLeast(filtered_[part - 1], strip + 1);
            filterRows(S.q.data(), mv, top, bottom, from, to);
            filtered_[part].store(strip + 1, std::memory_order_release);
            filtered_[part].notify_all();
        }
    }
    copyRows(e, sz, band.top, band.bottom);
}

}  // namespace kv
