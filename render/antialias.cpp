#include <algorithm>
#include <array>
#include <thread>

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

// One row of the filter, column by column from the left; a run of columns
// goes on where the previous run of the same row stopped.
class RowFilter {
public:
    RowFilter(uint32_t* q, int32_t y, int32_t mv)
        : row_(q + static_cast<size_t>(y) * mv), up_(row_ - mv), down_(row_ + mv),
          left_(spread(row_[1])), centre_(spread(row_[2])) {}

    void run(int32_t from, int32_t to) {
        for (int32_t x = from; x <= to; ++x) {
            const uint64_t right = spread(row_[x + 1]);
            const uint64_t sum = spread(up_[x]) + spread(down_[x]) + left_ + right + 2 * centre_;
            const uint32_t r = sixth(static_cast<uint32_t>(sum >> 40));
            const uint32_t g = kSixths[(sum >> 20) & 0xFFFFF];
            const uint32_t b = kSixths[sum & 0xFFFFF];
            row_[x] = (r << 16) + (g << 8) + b;
            left_ = b | (uint64_t{g} << 20) | (uint64_t{r} << 40);
            centre_ = right;
        }
    }

private:
    uint32_t* row_;
    const uint32_t* up_;
    const uint32_t* down_;
    uint64_t left_, centre_;
};

constexpr int32_t kRun = 64;  // columns between two hand-overs of a row

}  // namespace

// Smooths the frame in place: each channel becomes (up + down + left +
// right + 2 centre) / 6, rounded. Rows are visited from the top and each
// from left to right, so a pixel sees its upper and left neighbours already
// filtered. The top row, the two bottom rows, the two left columns and the
// right column stay as they are.
void Renderer::FsAntiAliase() {
    const int32_t mx = S.mx, my = S.my, mv = S.mv;
    if (my - 2 <= 0 || mx - 2 <= 0) return;
    for (int32_t y = 1; y <= my - 2; ++y) RowFilter(S.q.data(), y, mv).run(2, mx - 1);
}

// The filter and the copy into the frame image e, split among the parts
// as a wave: part k filters the rows y with (y - 1) mod parts = k, each in
// runs of columns, and starts a run only once the row above has been
// filtered through the run's last column. So every pixel sees its upper
// neighbour filtered and its lower one not yet, exactly as in the single
// walk. filtered_ holds each row's progress (-1 before the first run); a
// row is copied as soon as it is done, the rows left unfiltered by part 0.
void Renderer::filterPart(int part, uint32_t* e, int32_t sz) {
    const int32_t mx = S.mx, my = S.my, mv = S.mv, parts = workers();
    const bool filters = my - 2 > 0 && mx - 2 > 0;
    if (part == 0) {
        copyRows(e, sz, 0, 0);
        copyRows(e, sz, filters ? my - 1 : 1, my);
    }
    if (!filters) return;
    for (int32_t y = 1 + part; y <= my - 2; y += parts) {
        RowFilter f(S.q.data(), y, mv);
        for (int32_t from = 2; from <= mx - 1; from += kRun) {
            const int32_t to = std::min(from + kRun - 1, mx - 1);
            if (y > 1)
                for (int spins = 0; filtered_[y - 1].load(std::memory_order_acquire) < to; ++spins)
                    if (spins > 64) std::this_thread::yield();
            f.run(from, to);
            filtered_[y].store(to, std::memory_order_release);
        }
        copyRows(e, sz, y, y);
    }
}

}  // namespace kv
