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

}  // namespace

bool DepthSorter::sortDistinct(DepthKey* keys, int32_t n) {
    if (n < 2) return true;
    if (n > kMaxPolys) return false;
    auto& counts = counts_;
    for (auto& c : counts) c.fill(0);
    for (int32_t i = 0; i < n; ++i) {
        if (std::isnan(keys[i].depth)) return false;
        const uint64_t key = descendingKey(keys[i].depth);
        for (int pass = 0; pass < kPasses; ++pass) ++counts[pass][digit(key, pass)];
    }
    const DepthKey* from = keys;
    DepthKey* to = one_.data();
    DepthKey* spare = two_.data();
    for (int pass = 0; pass < kPasses; ++pass) {
        auto& c = counts[pass];
        const uint64_t firstDigit = digit(descendingKey(keys[0].depth), pass);
        if (c[firstDigit] == static_cast<uint32_t>(n)) continue;  // one digit: order stays
        uint32_t start = 0;
        for (auto& bucket : c) start += std::exchange(bucket, start);
        for (int32_t i = 0; i < n; ++i)
            to[c[digit(descendingKey(from[i].depth), pass)]++] = from[i];
        from = to;
        std::swap(to, spare);
    }
    for (int32_t i = 1; i < n; ++i)
        if (from[i - 1].depth == from[i].depth) return false;
    if (from != keys) std::copy(from, from + n, keys);
    return true;
}

}  // namespace kv
