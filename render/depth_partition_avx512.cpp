// The draw order's partition with AVX-512 block scans. Every function here
// carries KV_AVX512 (base/avx512_target.h), so the file builds for any
// x86-64 processor and its code runs only where the caller chose it.
#include <utility>

#include "base/avx512_target.h"
#include "render/depth_partition.h"

namespace kv {

namespace {

// The partition one swap at a time stops its upward scan at the first
// depth not above x and its downward scan at the last not below x, and
// swaps the two. Until the scans meet, the depths between them are the
// ones the partition started with, and the depth a swap left just beyond
// either end stops the scan from that side. So the stops are the stoppers
// of the original depths, taken in order from each end, and a block of 64
// depths is told apart from one compare of eight at a time: the swaps then
// follow from the bits, without a branch for every depth.

// The positions of up to 64 depths from `from` on (at most to `last`) that
// stop the upward scan, as bits from bit 0.
KV_AVX512 uint64_t upStops(const double* d, int32_t from, int32_t last, __m512d x) {
    uint64_t bits = 0;
    for (int b = 0; b < 64 && from + b <= last; b += 8) {
        const int32_t n = last - (from + b) + 1;
        const auto in = static_cast<__mmask8>(n >= 8 ? 0xFFu : (1u << n) - 1);
        const __m512d v = _mm512_maskz_loadu_pd(in, d + from + b);
        bits |= uint64_t{_mm512_mask_cmp_pd_mask(in, v, x, _CMP_NGT_UQ)} << b;
    }
    return bits;
}

// The positions of up to 64 depths from `from` down (at least to `first`)
// that stop the downward scan, as bits from bit 0 for `from` itself.
KV_AVX512 uint64_t downStops(const double* d, int32_t from, int32_t first, __m512d x) {
    const __m512i turn = _mm512_setr_epi64(7, 6, 5, 4, 3, 2, 1, 0);
    uint64_t bits = 0;
    for (int b = 0; b < 64 && from - b >= first; b += 8) {
        // Loaded, lane 7 is position from - b and lane 0 from - b - 7;
        // turned round, lane t is position from - b - t.
        const int32_t top = from - b, below = 7 - (top - first);
        const auto in = static_cast<__mmask8>(below > 0 ? 0xFFu << below : 0xFFu);
        const auto inTurned = static_cast<__mmask8>(below > 0 ? 0xFFu >> below : 0xFFu);
        const __m512d v = _mm512_permutexvar_pd(turn, _mm512_maskz_loadu_pd(in, d + top - 7));
        bits |= uint64_t{_mm512_mask_cmp_pd_mask(inTurned, v, x, _CMP_NLT_UQ)} << b;
    }
    return bits;
}

// The scans one stop at a time, eight depths a compare: for short ranges,
// where the blocks' set-up would cost more than it saves.
// The lanes of eight positions from `from` that lie at or before `last`
// (from <= last). The masked loads touch no depth beyond them, so a scan
// reads nothing of a range another worker sorts.
inline __mmask8 lanesUpTo(int32_t from, int32_t last) {
    const int32_t n = last - from + 1;
    return n >= 8 ? __mmask8{0xFF} : static_cast<__mmask8>((1u << n) - 1);
}

struct VectorScans {
    // A lane beyond r reads as stopping; the scan stops within r anyway.
    KV_AVX512 static int32_t up(const double* d, int32_t i, int32_t r, double x) {
        const __m512d vx = _mm512_set1_pd(x);
        for (;; i += 8) {
            const __mmask8 in = lanesUpTo(i, r);
            const __m512d v = _mm512_maskz_loadu_pd(in, d + i);
            const auto above =
                static_cast<unsigned>(_mm512_mask_cmp_pd_mask(in, v, vx, _CMP_GT_OQ));
            if (above != 0xFFu) return i + __builtin_ctz(~above);
        }
    }
    // Lane 7 is position j, lane 0 position j - 7; a lane below l reads as
    // stopping.
    KV_AVX512 static int32_t down(const double* d, int32_t j, int32_t l, double x) {
        const __m512d vx = _mm512_set1_pd(x);
        for (;; j -= 8) {
            const int32_t below = 7 - (j - l);  // lanes under l, when positive
            const auto in = static_cast<__mmask8>(below > 0 ? 0xFFu << below : 0xFFu);
            const __m512d v = _mm512_maskz_loadu_pd(in, d + j - 7);
            const auto under =
                static_cast<unsigned>(_mm512_mask_cmp_pd_mask(in, vx, v, _CMP_GT_OQ));
            if (under != 0xFFu) return j - 7 + (31 - __builtin_clz(~under & 0xFFu));
        }
    }
};

// Ranges shorter than this take the scans one stop at a time.
constexpr int32_t kBlockRangeMin = 128;

// The stoppers of one side not yet taken: a block's bits, from base on
// upwards (or downwards).
struct Stops {
    int32_t base;
    uint64_t bits;
};

}  // namespace

KV_AVX512 void partitionAvx512(double* d, int32_t* k, int32_t l, int32_t r, int32_t& i,
                               int32_t& j) {
    if (r - l < kBlockRangeMin) return partitionWith(d, k, l, r, i, j, VectorScans{});
    i = l;
    j = r;
    const double pivot = d[(l + r) / 2];
    const __m512d x = _mm512_set1_pd(pivot);
    Stops up{l, upStops(d, l, r, x)}, down{r, downStops(d, r, l, x)};
    for (;;) {
        // The upward scan's stop: the first stopper at or after i among the
        // untouched depths i..j, else j + 1, which the last swap filled.
        int32_t stopUp = j + 1;
        for (;;) {
            if (up.bits != 0) {
                const int32_t at = up.base + __builtin_ctzll(up.bits);
                if (at <= j) stopUp = at;
                break;
            }
            up.base += 64;
            if (up.base > j) break;
            up.bits = upStops(d, up.base, j, x);
        }
        int32_t stopDown = i - 1;
        for (;;) {
            if (down.bits != 0) {
                const int32_t at = down.base - __builtin_ctzll(down.bits);
                if (at >= i) stopDown = at;
                break;
            }
            down.base -= 64;
            if (down.base < i) break;
            down.bits = downStops(d, down.base, i, x);
        }
        i = stopUp;
        j = stopDown;
        if (i > j) return;
        std::swap(d[i], d[j]);
        std::swap(k[i], k[j]);
        up.bits &= up.bits - 1;
        down.bits &= down.bits - 1;
        ++i;
        --j;
        if (i > j) return;
    }
}

}  // namespace kv
