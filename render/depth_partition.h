#pragma once
#include <cstdint>
#include <utility>

namespace kv {

// One partition of the draw order's quicksort over positions l..r of the
// depths d and the polygon numbers k beside them, about the depth of the
// middle position: afterwards l..j and i..r are left to sort. Scans finds
// the stops of the two scans: up(d, i, r, x), the first position from i on
// whose depth is not above x, and down(d, j, l, x), the last from j down
// whose depth is not below x. Each scan stops within l..r: the middle
// depth, and after a swap the depths swapped, stop it.
template <class Scans>
[[gnu::always_inline]] inline void partitionWith(double* d, int32_t* k, int32_t l, int32_t r,
                                                 int32_t& i, int32_t& j, Scans scans) {
    i = l;
    j = r;
    const double x = d[(l + r) / 2];
    do {
        i = scans.up(d, i, r, x);
        j = scans.down(d, j, l, x);
        if (i <= j) {
            std::swap(d[i], d[j]);
            std::swap(k[i], k[j]);
            ++i;
            --j;
        }
    } while (i <= j);
}

// The partition with the scans one depth at a time, and with AVX-512
// (hand-written: the one-at-a-time loop mispredicts a scan's exit on
// nearly every scan; the vector one finds a long range's stops 64 depths
// at a time as bits and swaps from them, a short range's eight depths a
// compare). The same stops, so the same order; call the second only when
// sweepPathOffered(SweepPath::Avx512).
void partitionScalar(double* d, int32_t* k, int32_t l, int32_t r, int32_t& i, int32_t& j);
void partitionAvx512(double* d, int32_t* k, int32_t l, int32_t r, int32_t& i, int32_t& j);

}  // namespace kv
