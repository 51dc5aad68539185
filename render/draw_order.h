#pragma once
#include <cstdint>
#include <vector>

#include "base/types.h"
#include "render/depth_sort.h"
#include "render/frame_parts.h"
#include "render/worker_pool.h"

namespace kv {

// The order a frame draws its polygons in: k[1..p], from the mean depths
// la[1..p] the projection leaves (1-based as the scene). File order with
// the depth buffer on; otherwise farthest first, in the order of the
// quicksort QS. Distinct depths have one order only, which the radix sort
// (DepthSorter) finds at less cost, and for a turning scene an insertion
// sort from the last frame's order at less still; equal depths (or NaN)
// leave it to the quicksort. Holds its working memory, so settling an
// order allocates nothing.
class DrawOrder {
public:
    std::vector<int32_t> k = std::vector<int32_t>(kMaxPolys + 1, 0);
    std::vector<double> la = std::vector<double>(kMaxPolys + 1, 0.0);

    // Settles k[1..p]. The quicksort may split its work between two parts
    // of pool; the order is the same with any number of parts.
    void settle(int32_t p, bool fileOrder, WorkerPool& pool);

private:
    using Partition = void (*)(double*, int32_t*, int32_t, int32_t, int32_t&, int32_t&);
    // The vector scans read eight depths at once, up to seven beyond the
    // range sorted (masked off, but their addresses lie within the arrays).
    static constexpr int32_t kPad = 8;

    std::vector<DepthKey> order_ = std::vector<DepthKey>(kMaxPolys + 1);
    DepthSorter sorter_;
    // The quicksort's working order: depths, and polygon numbers beside
    // them, from position 1 on; d() and nums() are position 0.
    std::vector<double> depths_ = std::vector<double>(kMaxPolys + 1 + 2 * kPad);
    std::vector<int32_t> numbers_ = std::vector<int32_t>(kMaxPolys + 1 + 2 * kPad);
    Partition partition_ = nullptr;
    // Whether the last frame sorted had equal depths (or NaN): turning
    // scenes keep their ties from frame to frame, and a frame that has
    // them goes to the quicksort without trying the radix sort first.
    bool tied_ = false;
    // How many polygons the last order settled holds, and whether the last
    // try to sort it again gave up.
    int32_t settled_ = 0;
    bool resortFailed_ = false;

    double* d() { return depths_.data() + kPad; }
    int32_t* nums() { return numbers_.data() + kPad; }

    void QS(int32_t l, int32_t r);
    bool sortedHasTies(int32_t p);
    bool resortLast(int32_t p);
    void quickSortOrder(int32_t p, WorkerPool& pool);
};

}  // namespace kv
