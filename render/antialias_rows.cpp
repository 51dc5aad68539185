#include "render/antialias_rows.h"

#include <algorithm>
#include <array>

#include "raster/sweep_path.h"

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

}  // namespace

// Each pixel waits for its left neighbour, so a row alone is one long
// chain of dependent steps; two rows are filtered together, the lower one
// a column behind, so that its pixel's upper neighbour is done and the
// upper row's lower neighbour is not yet: two chains run side by side.
void filterRowsScalar(uint32_t* q, int32_t mv, int32_t top, int32_t bottom, int32_t from,
                      int32_t to) {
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

// The filter takes the 512-bit lanes where the fills take the AVX-512 path:
// one choice at start-up, from the processor and KORVANE_SCALAR.
bool wideFilterAvailable() { return sweepPath() == SweepPath::Avx512; }

void filterBlock(uint32_t* q, int32_t mv, int32_t top, int32_t bottom, int32_t from, int32_t to,
                 uint32_t* scratch) {
    if (!wideFilterAvailable()) return filterRowsScalar(q, mv, top, bottom, from, to);
    for (int32_t y = top; y <= bottom; y += kTileRows) {
        const int32_t last = std::min(y + kTileRows - 1, bottom);
        if (!filterTileWide(q, mv, y, last, from, to, scratch))
            filterRowsScalar(q, mv, y, last, from, to);
    }
}

}  // namespace kv
