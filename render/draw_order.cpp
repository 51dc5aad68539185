#include "render/draw_order.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <numeric>
#include <utility>

#include "raster/sweep_path.h"
#include "render/depth_partition.h"

namespace kv {

namespace {

struct ScalarScans {
    static int32_t up(const double* d, int32_t i, int32_t, double x) {
        while (d[i] > x) ++i;
        return i;
    }
    static int32_t down(const double* d, int32_t j, int32_t, double x) {
        while (x > d[j]) --j;
        return j;
    }
};

// Ranges shorter than this are partitioned here, by the scans one depth
// at a time: most of a sort's ranges are that short, and for them a call
// through partition_ and the vector scans' set-up cost more than they save.
constexpr int32_t kShortRange = 16;

}  // namespace

void partitionScalar(double* d, int32_t* k, int32_t l, int32_t r, int32_t& i, int32_t& j) {
    partitionWith(d, k, l, r, i, j, ScalarScans{});
}

// Sorts positions l..r of the working order by mean depth, largest
// (farthest) first.
void DrawOrder::QS(int32_t l, int32_t r) {
    int32_t i, j;
    if (r - l < kShortRange)
        partitionWith(d(), nums(), l, r, i, j, ScalarScans{});
    else
        partition_(d(), nums(), l, r, i, j);
    if (l < j) QS(l, j);
    if (i < r) QS(i, r);
}

// Sorts the working order 1..p with the quicksort. With several parts the
// quicksort's first partitions are made here, the largest range left each
// time, until the ranges left are small enough to share out; the parts
// then take them one after another, the largest first, and sort them at
// once. The ranges do not overlap and each is sorted as the quicksort
// sorts it, so the permutation is the same whoever sorts which.
void DrawOrder::quickSortOrder(int32_t p, WorkerPool& pool) {
    if (pool.size() == 1 || p < 256) return QS(1, p);
    struct Range {
        int32_t l, r;
    };
    std::array<Range, 32> ranges;
    int n = 0;
    ranges[n++] = {1, p};
    const auto size = [](const Range& a) { return a.r - a.l; };
    const auto larger = [&](const Range& a, const Range& b) { return size(a) > size(b); };
    const int32_t share = p / (4 * pool.size());
    while (n + 1 < static_cast<int>(ranges.size())) {
        Range* const largest = std::min_element(ranges.begin(), ranges.begin() + n, larger);
        const Range at = *largest;
        if (size(at) <= share) break;
        int32_t i, j;
        partition_(d(), nums(), at.l, at.r, i, j);
        *largest = ranges[--n];
        if (at.l < j) ranges[n++] = {at.l, j};
        if (i < at.r) ranges[n++] = {i, at.r};
    }
    std::sort(ranges.begin(), ranges.begin() + n, larger);
    std::atomic<int> next{0};
    auto sortRanges = [&](int) {
        for (int m = next.fetch_add(1, std::memory_order_relaxed); m < n;
             m = next.fetch_add(1, std::memory_order_relaxed))
            QS(ranges[m].l, ranges[m].r);
    };
    pool.run(sortRanges);
}

void DrawOrder::settle(int32_t p, bool fileOrder, WorkerPool& pool) {
    const int32_t last = std::exchange(settled_, p);
    if (fileOrder || p < 1) {
        for (int32_t i = 1; i <= p; ++i) k[i] = i;
        return;
    }
    // An order that changed too much to sort again is not tried the next
    // frame: one wasted try in two frames at most.
    if (!tied_ && p == last && !std::exchange(resortFailed_, false)) {
        if (resortLast(p)) return;
        resortFailed_ = true;
    }
    for (int32_t i = 1; i <= p; ++i) order_[i] = {la[i], i};
    if (!tied_ && sorter_.sortDistinct(&order_[1], p)) {
        for (int32_t n = 1; n <= p; ++n) k[n] = order_[n].i;
        return;
    }
    std::copy(la.begin() + 1, la.begin() + 1 + p, d() + 1);
    std::iota(nums() + 1, nums() + 1 + p, 1);
    partition_ = sweepPath() == SweepPath::Avx512 ? partitionAvx512 : partitionScalar;
    quickSortOrder(p, pool);
    std::copy(nums() + 1, nums() + 1 + p, k.begin() + 1);
    tied_ = sortedHasTies(p);
}

// Sorts the last order k[1..p] (a permutation of 1..p) again by the new
// depths, when they are all distinct: a turning scene's order changes a
// little from frame to frame, and an insertion sort from it moves a few
// polygons only (a relief's many near depths change places more, a few
// moves per polygon, and that still costs less than the radix sort).
// False, with k as it was, when a depth is NaN or two are equal, or when
// the order has changed too much for the moves allowed.
bool DrawOrder::resortLast(int32_t p) {
    for (int32_t n = 1; n <= p; ++n) {
        const int32_t i = k[n];
        if (std::isnan(la[i])) return false;
        order_[n] = {la[i], i};
    }
    int64_t budget = 4 * int64_t{p};
    for (int32_t n = 2; n <= p; ++n) {
        const DepthKey e = order_[n];
        int32_t j = n;
        for (; j > 1 && order_[j - 1].depth < e.depth; --j) order_[j] = order_[j - 1];
        order_[j] = e;
        if ((budget -= n - j) < 0) return false;
    }
    for (int32_t n = 2; n <= p; ++n)
        if (order_[n - 1].depth == order_[n].depth) return false;
    for (int32_t n = 1; n <= p; ++n) k[n] = order_[n].i;
    return true;
}

// Whether the quicksort's depths 1..p hold two equal ones or a NaN; sorted,
// equal depths lie side by side.
bool DrawOrder::sortedHasTies(int32_t p) {
    const double* v = d();
    bool ties = std::isnan(v[1]);
    for (int32_t i = 2; i <= p; ++i) ties |= (v[i - 1] == v[i]) | std::isnan(v[i]);
    return ties;
}

}  // namespace kv
