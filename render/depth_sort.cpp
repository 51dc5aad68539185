#include "render/depth_sort.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <utility>

namespace kv {

namespace {

constexpr int kDigitBits = DepthSorter::kDigitBits;
constexpr int kPasses = DepthSorter::kPasses;
constexpr uint32_t kBuckets = DepthSorter::kBuckets;

// A 64-bit value that grows as the depth shrinks: the bits of a double
// ordered as unsigned numbers (negatives flipped whole, positives with the
// sign bit set), then turned round.
uint64_t descendingKey(double depth) {
    const auto bits = std::bit_cast<uint64_t>(depth);
    const uint64_t ascending = (bits >> 63) ? ~bits : bits | (uint64_t{1} << 63);
    return ~ascending;
}

uint32_t digit(uint64_t key, int pass) {
    return static_cast<uint32_t>(key >> (pass * kDigitBits)) & (kBuckets - 1);
}

bool allDistinct(const DepthKey* sorted, int32_t n) {
    for (int32_t i = 1; i < n; ++i)
        if (sorted[i - 1].depth == sorted[i].depth) return false;
    return true;
}

}  // namespace

bool DepthSorter::sortDistinct(DepthKey* keys, int32_t n) {
    if (n < 2) return true;
    if (n > kMaxPolys) return false;
    uint64_t lo = ~uint64_t{0}, hi = 0;
    for (int32_t i = 0; i < n; ++i) {
        if (std::isnan(keys[i].depth)) return false;
        const uint64_t key = descendingKey(keys[i].depth);
        key_[i] = key;
        lo = std::min(lo, key);
        hi = std::max(hi, key);
    }
    if (lo == hi) return false;  // all depths the same
    const DepthKey* sorted = bucketSort(keys, n, lo, hi);
    if (!sorted) sorted = radixSort(keys, n);
    if (!allDistinct(sorted, n)) return false;
    if (sorted != keys) std::copy(sorted, sorted + n, keys);
    return true;
}

// Deals the keys into about as many buckets as there are keys, by their
// leading bits above the smallest key, then sorts the buckets in place
// with an insertion sort over the whole array: spread-out depths leave a
// key or two per bucket, so that is one pass. Depths bunched into a few
// buckets would make the insertion sort slow: past a budget of moves it
// gives up (nullptr), and the radix sort takes over.
const DepthKey* DepthSorter::bucketSort(const DepthKey* keys, int32_t n, uint64_t lo, uint64_t hi) {
    const int bits = static_cast<int>(std::bit_width(static_cast<uint32_t>(n)));
    const int shift = std::max(0, static_cast<int>(std::bit_width(hi - lo)) - bits);
    const auto bucketOf = [lo, shift](uint64_t key) { return (key - lo) >> shift; };
    const size_t buckets = (size_t{1} << bits) + 1;
    std::fill_n(bucketStart_.begin(), buckets, 0u);
    for (int32_t i = 0; i < n; ++i) ++bucketStart_[bucketOf(key_[i])];
    uint32_t start = 0;
    for (size_t b = 0; b < buckets; ++b) start += std::exchange(bucketStart_[b], start);
    DepthKey* to = one_.data();
    uint64_t* toKey = sortedKey_.data();
    for (int32_t i = 0; i < n; ++i) {
        const uint32_t at = bucketStart_[bucketOf(key_[i])]++;
        to[at] = keys[i];
        toKey[at] = key_[i];
    }
    int64_t budget = 8 * int64_t{n};
    for (int32_t i = 1; i < n; ++i) {
        const uint64_t key = toKey[i];
        const DepthKey entry = to[i];
        int32_t j = i;
        for (; j > 0 && toKey[j - 1] > key; --j) {
            toKey[j] = toKey[j - 1];
            to[j] = to[j - 1];
        }
        toKey[j] = key;
        to[j] = entry;
        if ((budget -= i - j) < 0) return nullptr;
    }
    return to;
}

// The least significant digit first, a pass per digit that differs
// between the keys.
const DepthKey* DepthSorter::radixSort(const DepthKey* keys, int32_t n) {
    auto& counts = counts_;
    for (auto& c : counts) c.fill(0);
    for (int32_t i = 0; i < n; ++i)
        for (int pass = 0; pass < kPasses; ++pass) ++counts[pass][digit(key_[i], pass)];
    const DepthKey* from = keys;
    DepthKey* to = one_.data();
    DepthKey* spare = two_.data();
    for (int pass = 0; pass < kPasses; ++pass) {
        auto& c = counts[pass];
        if (c[digit(key_[0], pass)] == static_cast<uint32_t>(n))
            continue;  // one digit: order stays
        uint32_t start = 0;
        for (auto& bucket : c) start += std::exchange(bucket, start);
        for (int32_t i = 0; i < n; ++i)
            to[c[digit(descendingKey(from[i].depth), pass)]++] = from[i];
        from = to;
        std::swap(to, spare);
    }
    return from;
}

}  // namespace kv
