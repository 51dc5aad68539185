// The draw order's partition with AVX-512 scans. Every function here
// carries KV_AVX512 (base/avx512_target.h), so the file builds for any
// x86-64 processor and its code runs only where the caller chose it.
#include "base/avx512_target.h"
#include "render/depth_partition.h"

namespace kv {

namespace {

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

}  // namespace

KV_AVX512 void partitionAvx512(double* d, int32_t* k, int32_t l, int32_t r, int32_t& i,
                               int32_t& j) {
    partitionWith(d, k, l, r, i, j, VectorScans{});
}

}  // namespace kv
