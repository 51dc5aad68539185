#include <algorithm>

#include "render/antialias_rows.h"
#include "render/renderer.h"

namespace kv {

// The filter smooths the frame in place: each channel becomes (up + down +
// left + right + 2 centre) / 6, rounded. Rows are visited from the top and
// each from left to right, so a pixel sees its upper and left neighbours
// already filtered. The top row, the two bottom rows, the two left columns
// and the right column stay as they are. drawFrame's last round runs it
// split among the parts.

// The first column of part's share of every row; part `workers()` gives
// the end of the row. The filtered columns 2..mx-1 are shared evenly, the
// border columns go with the first and the last part.
int32_t Renderer::filterColumn(int part) const {
    if (part == 0) return 0;
    if (part == workers()) return S.mv;
    return 2 + static_cast<int32_t>(int64_t{S.mx - 2} * part / workers());
}

// The filter, split among the parts by columns. A pixel's result depends only on its
// upper and left neighbours being filtered and its lower and right ones
// not yet, so any order that visits each pixel after the one above it and
// the one left of it gives the single walk's frame. Each part filters its
// columns in tiles of kTileRows rows from the top, and starts a tile only
// once the part to its left has finished the same tile; filtered_[part]
// counts the tiles a part has finished.
void Renderer::filterPart(int part) {
    const int32_t mx = S.mx, my = S.my, mv = S.mv;
    const int32_t first = filterColumn(part), last = filterColumn(part + 1) - 1;
    const int32_t from = std::max(first, 2), to = std::min(last, mx - 1);
    const bool filters = my - 2 > 0 && mx - 2 > 0;
    const int32_t top = filters ? 1 : my + 1, bottom = filters ? my - 2 : my;
    int32_t tile = 0;
    for (int32_t y = top; y <= bottom; y += kTileRows, ++tile) {
        const int32_t end = std::min(y + kTileRows - 1, bottom);
        if (part > 0) waitAtLeast(filtered_[part - 1], tile + 1);
        if (from <= to) filterBlock(S.q.data(), mv, y, end, from, to, filterScratch_[part].data());
        filtered_[part].store(tile + 1, std::memory_order_seq_cst);  // see WorkerPool::dispatch
        filtered_[part].notify_all();
    }
}

}  // namespace kv
