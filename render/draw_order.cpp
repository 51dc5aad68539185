#include "render/draw_order.h"

#include <utility>

namespace kv {

// One partition of the sort of entries l..r of the working order about the
// mean depth of the middle entry's polygon: afterwards l..j and i..r are
// left to sort. The order holds each polygon's depth beside its number, so
// the scans read one array from both ends.
void DrawOrder::partition(int32_t l, int32_t r, int32_t& i, int32_t& j) {
    DepthKey* const o = order_.data();
    i = l;
    j = r;
    const double x = o[(l + r) / 2].depth;
    do {
        while (o[i].depth > x) ++i;
        while (x > o[j].depth) --j;
        if (i <= j) {
            std::swap(o[i], o[j]);
            ++i;
            --j;
        }
    } while (i <= j);
}

// Sorts entries l..r of the working order by mean depth, largest
// (farthest) first.
void DrawOrder::QS(int32_t l, int32_t r) {
    int32_t i, j;
    partition(l, r, i, j);
    if (l < j) QS(l, j);
    if (i < r) QS(i, r);
}

// Sorts the working order 1..p with the quicksort. With several parts the
// two ranges its first partition leaves are sorted at once: they do not
// overlap, so the permutation is the same.
void DrawOrder::quickSortOrder(int32_t p, WorkerPool& pool) {
    if (pool.size() == 1 || p < 256) return QS(1, p);
    int32_t i, j;
    partition(1, p, i, j);
    auto halves = [&](int part) {
        if (part == 0 && 1 < j) QS(1, j);
        if (part == 1 && i < p) QS(i, p);
    };
    pool.run(halves);
}

void DrawOrder::settle(int32_t p, bool fileOrder, WorkerPool& pool) {
    if (fileOrder || p < 1) {
        for (int32_t i = 1; i <= p; ++i) k[i] = i;
        return;
    }
    for (int32_t i = 1; i <= p; ++i) order_[i] = {la[i], i};
    if (!sorter_.sortDistinct(&order_[1], p)) quickSortOrder(p, pool);
    for (int32_t n = 1; n <= p; ++n) k[n] = order_[n].i;
}

}  // namespace kv
