#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "base/types.h"
#include "render/frame_parts.h"

namespace kv {

// Sorts polygon depths largest first when every depth is a distinct
// number: the order is then the only one any sort can give, so a bucket
// sort (a radix sort where the depths bunch up) stands in for the
// quicksort. When two
// depths are equal (zeros of both signs included) or one is NaN the order
// among them is the quicksort's own, and the keys are left as they were.
// Holds its working memory, so sorting allocates nothing.
class DepthSorter {
public:
    static constexpr int kDigitBits = 11;
    static constexpr int kPasses = (64 + kDigitBits - 1) / kDigitBits;
    static constexpr uint32_t kBuckets = 1u << kDigitBits;

    // Sorts keys[0..n), n at most kMaxPolys; false when it did not.
    bool sortDistinct(DepthKey* keys, int32_t n);

private:
    const DepthKey* bucketSort(const DepthKey* keys, int32_t n, uint64_t lo, uint64_t hi);
    const DepthKey* radixSort(const DepthKey* keys, int32_t n);

    std::vector<DepthKey> one_ = std::vector<DepthKey>(kMaxPolys);
    std::vector<DepthKey> two_ = std::vector<DepthKey>(kMaxPolys);
    // The keys as sortable numbers, in the given order and in the sorted one..
    std::vector<uint64_t> key_ = std::vector<uint64_t>(kMaxPolys);
    std::vector<uint64_t> sortedKey_ = std::vector<uint64_t>(kMaxPolys);
    // Twice as many buckets as keys at most, and one more.
    std::vector<uint32_t> bucketStart_ = std::vector<uint32_t>(2 * kMaxPolys + 1);
    std::array<std::array<uint32_t, kBuckets>, kPasses> counts_{};
};

}  // namespace kv
