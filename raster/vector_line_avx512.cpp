// The AVX-512 walk of the anti-aliased line. Every function here carries
// KV_AVX512 (base/avx512_target.h), so the file builds for any x86-64
// processor and its code runs only where sweepPath() chose it.
#include "base/avx512_target.h"
#include "raster/vector_line.h"

namespace kv {

namespace {

struct LineColour {
    __m512d r, g, b;
};

// Round toward zero of w * old + (1 - w) * line, each product and the sum
// rounded on its own as the scalar blend rounds them.
KV_AVX512 __m256i mix(__m512d w, __m512d rest, __m256i old, __m512d line) {
    const __m512d kept = _mm512_mul_pd(w, _mm512_cvtepi32_pd(old));
    return _mm512_cvttpd_epi32(_mm512_add_pd(kept, _mm512_mul_pd(rest, line)));
}

// The blend of eight steps' pixels (px, py), those of mask m that the
// target holds, keeping the share w of their old colour.
KV_AVX512 void blend8(const DrawTarget& t, __mmask8 m, __m256i px, __m256i py, __m512d w,
                      const LineColour& c) {
    m &= _mm256_cmple_epu32_mask(px, _mm256_set1_epi32(t.mx)) &
         _mm256_cmpge_epi32_mask(py, _mm256_set1_epi32(t.top)) &
         _mm256_cmple_epi32_mask(py, _mm256_set1_epi32(t.bottom));
    if (m == 0) return;
    const __m256i at =
        _mm256_add_epi32(_mm256_mullo_epi32(py, _mm256_set1_epi32(static_cast<int32_t>(t.mv))), px);
    const __m256i old = _mm256_mmask_i32gather_epi32(_mm256_setzero_si256(), m, at, t.q, 4);
    const __m256i byte = _mm256_set1_epi32(255);
    const __m512d rest = _mm512_sub_pd(_mm512_set1_pd(1.0), w);
    const __m256i r = mix(w, rest, _mm256_srli_epi32(old, 16), c.r);
    const __m256i g = mix(w, rest, _mm256_and_si256(_mm256_srli_epi32(old, 8), byte), c.g);
    const __m256i b = mix(w, rest, _mm256_and_si256(old, byte), c.b);
    const __m256i out =
        _mm256_add_epi32(_mm256_add_epi32(_mm256_slli_epi32(r, 16), _mm256_slli_epi32(g, 8)), b);
    _mm256_mask_i32scatter_epi32(t.q, m, at, out, 4);
}

}  // namespace

KV_AVX512 void smoothLineAvx512(const DrawTarget& t, const SmoothLineWalk& w) {
    const LineColour c{_mm512_set1_pd(w.lr), _mm512_set1_pd(w.lg), _mm512_set1_pd(w.lb)};
    const __m256i one = _mm256_set1_epi32(1);
    alignas(64) double xs[8], ys[8];
    double x = w.x, y = w.y;
    for (int32_t i = 0; i <= w.steps; i += 8) {
        // The positions one after another, as the scalar walk adds them.
        for (int k = 0; k < 8; ++k, x += w.xs, y += w.ys) {
            xs[k] = x;
            ys[k] = y;
        }
        const int32_t left = w.steps - i + 1;
        const auto live = static_cast<__mmask8>(left >= 8 ? 0xFF : (1u << left) - 1);
        const __m512d vx = _mm512_load_pd(xs), vy = _mm512_load_pd(ys);
        const __mmask8 on = live & _mm512_cmp_pd_mask(vx, _mm512_setzero_pd(), _CMP_GE_OQ) &
                            _mm512_cmp_pd_mask(vy, _mm512_setzero_pd(), _CMP_GE_OQ);
        if (on == 0) continue;
        const __m256i xe = _mm512_cvttpd_epi32(vx), ye = _mm512_cvttpd_epi32(vy);
        const __m512d f = w.xMajor ? _mm512_sub_pd(vy, _mm512_cvtepi32_pd(ye))
                                   : _mm512_sub_pd(vx, _mm512_cvtepi32_pd(xe));
        blend8(t, on, xe, ye, f, c);
        const __m512d g = _mm512_sub_pd(_mm512_set1_pd(1.0), f);
        if (w.xMajor)
            blend8(t, on, xe, _mm256_add_epi32(ye, one), g, c);
        else
            blend8(t, on, _mm256_add_epi32(xe, one), ye, g, c);
    }
}

}  // namespace kv
