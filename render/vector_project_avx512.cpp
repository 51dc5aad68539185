// Every function here carries KV_AVX512 (base/avx512_target.h), so the
// file builds for any x86-64 processor and its code runs only where the
// caller chose the AVX-512 path.
#include "base/avx512_target.h"
#include "render/vector_project.h"

namespace kv {

KV_AVX512 bool projectQuadAvx512(const poly& a, double scale, double centreX, double centreY,
                                 std::array<int32_t, 8>& xy) {
    // Corners 1..4 are twelve doubles in a row: x1 y1 z1 x2 y2 z2 x3 y3 | z3 x4 y4 z4.
    const double* const first = &a[1].x;
    static_assert(sizeof(coord3d) == 3 * sizeof(double));
    const __m512d lo = _mm512_loadu_pd(first);
    const __m512d hi = _mm512_maskz_loadu_pd(0x0F, first + 8);
    const __m512d num = _mm512_permutex2var_pd(lo, _mm512_setr_epi64(0, 1, 3, 4, 6, 7, 9, 10), hi);
    const __m512d z = _mm512_permutex2var_pd(lo, _mm512_setr_epi64(2, 2, 5, 5, 8, 8, 11, 11), hi);
    const __m512d centre =
        _mm512_setr_pd(centreX, centreY, centreX, centreY, centreX, centreY, centreX, centreY);
    const __m512d f =
        _mm512_add_pd(_mm512_mul_pd(_mm512_div_pd(num, z), _mm512_set1_pd(scale)), centre);
    // fitsInt32 (an ordered compare is false for NaN) and z != 0.
    const __mmask8 usable = _mm512_cmp_pd_mask(f, _mm512_set1_pd(-2147483648.5), _CMP_GT_OQ) &
                            _mm512_cmp_pd_mask(f, _mm512_set1_pd(2147483647.5), _CMP_LT_OQ) &
                            _mm512_cmp_pd_mask(z, _mm512_setzero_pd(), _CMP_NEQ_UQ);
    if (usable != 0xFF) return false;
    const __m256i r = _mm512_cvt_roundpd_epi32(f, _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(xy.data()), r);
    return true;
}

}  // namespace kv
