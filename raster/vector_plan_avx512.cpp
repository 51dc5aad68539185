// The AVX-512 line planner. Every function here carries KV_AVX512
// (base/avx512_target.h), so the file builds for any x86-64 processor
// and its code runs only where sweepPath() chose it.
#include "base/avx512_target.h"
#include "raster/vector_plan.h"

namespace kv {

namespace {

// The values planLine works out for eight lines, one per lane.
struct EightLines {
    alignas(64) int64_t hs[8], lx[8], ly[8], xs[8], ys[8], vi[8];
};

KV_AVX512 inline __m512i along(int64_t start, int64_t step, __m512i line) {
    return _mm512_add_epi64(_mm512_set1_epi64(start),
                            _mm512_mullo_epi64(line, _mm512_set1_epi64(step)));
}

KV_AVX512 inline __m512d rounded(__m512d v) {
    return _mm512_roundscale_pd(v, _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC);
}

KV_AVX512 inline __mmask8 within(__m512i v, int64_t lo, int64_t hi) {
    return _mm512_cmpge_epi64_mask(v, _mm512_set1_epi64(lo)) &
           _mm512_cmple_epi64_mask(v, _mm512_set1_epi64(hi));
}

// Lines from .. from + 7: fills e, and returns the lines that miss the
// target (in misses) and those whose samples all lie on it (the result).
KV_AVX512 __mmask8 plan8(const SweepPlan& p, int32_t from, EightLines& e, __mmask8& misses) {
    const __m512i line =
        _mm512_add_epi64(_mm512_set1_epi64(from), _mm512_setr_epi64(0, 1, 2, 3, 4, 5, 6, 7));
    const __m512i lx = along(p.lx0, p.lxs, line), ly = along(p.ly0, p.lys, line);
    const __m512i rx = along(p.rx0, p.rxs, line), ry = along(p.ry0, p.rys, line);
    const __m512i dx = _mm512_sub_epi64(rx, lx), dy = _mm512_sub_epi64(ry, ly);
    const __m512i span = _mm512_max_epi64(_mm512_srli_epi64(_mm512_abs_epi64(dx), 16),
                                          _mm512_srli_epi64(_mm512_abs_epi64(dy), 16));
    const __m512d count =
        rounded(_mm512_mul_pd(_mm512_cvtepi64_pd(span), _mm512_set1_pd(p.eQuality)));
    const __m512i hs = _mm512_max_epi64(_mm512_cvttpd_epi64(count), _mm512_set1_epi64(1));
    // lineMisses
    const __m512i slack = _mm512_add_epi64(_mm512_srli_epi64(hs, 1), _mm512_set1_epi64(1));
    const __m512i zero = _mm512_setzero_si512();
    misses = _mm512_cmplt_epi64_mask(_mm512_add_epi64(_mm512_max_epi64(lx, rx), slack), zero) |
             _mm512_cmpgt_epi64_mask(_mm512_sub_epi64(_mm512_min_epi64(lx, rx), slack),
                                     _mm512_set1_epi64(p.xHi)) |
             _mm512_cmplt_epi64_mask(_mm512_add_epi64(_mm512_max_epi64(ly, ry), slack),
                                     _mm512_set1_epi64(p.yLo)) |
             _mm512_cmpgt_epi64_mask(_mm512_sub_epi64(_mm512_min_epi64(ly, ry), slack),
                                     _mm512_set1_epi64(p.yHi));
    const __m512d hsd = _mm512_cvtepi64_pd(hs);
    const __m512i xs = _mm512_cvttpd_epi64(rounded(_mm512_div_pd(_mm512_cvtepi64_pd(dx), hsd)));
    const __m512i ys = _mm512_cvttpd_epi64(rounded(_mm512_div_pd(_mm512_cvtepi64_pd(dy), hsd)));
    // clipLine's test: the first and the last sample on the target.
    const __m512i lastK = _mm512_sub_epi64(hs, _mm512_set1_epi64(1));
    const __m512i ex = _mm512_add_epi64(lx, _mm512_mullo_epi64(lastK, xs));
    const __m512i ey = _mm512_add_epi64(ly, _mm512_mullo_epi64(lastK, ys));
    const __mmask8 inside = within(lx, 0, p.xHi) & within(ly, p.yLo, p.yHi) & within(ex, 0, p.xHi) &
                            within(ey, p.yLo, p.yHi) &
                            _mm512_cmplt_epi64_mask(hs, _mm512_set1_epi64(1024));
    const __m512i vi = _mm512_min_epi64(
        _mm512_srai_epi64(_mm512_mullo_epi64(line, _mm512_set1_epi64(p.vstep)), 16),
        _mm512_set1_epi64(255));
    _mm512_store_si512(e.hs, hs);
    _mm512_store_si512(e.lx, lx);
    _mm512_store_si512(e.ly, ly);
    _mm512_store_si512(e.xs, xs);
    _mm512_store_si512(e.ys, ys);
    _mm512_store_si512(e.vi, vi);
    return inside;
}

// Lines from .. from + n - 1 (n at most 8); returns the bits of those left.
KV_AVX512 uint32_t planEight(const SweepPlan& p, int32_t from, int32_t n, SweepLine* lines) {
    EightLines e;
    __mmask8 misses;
    const __mmask8 inside = plan8(p, from, e, misses);
    const auto low = [](int64_t v) { return static_cast<uint32_t>(v); };
    uint32_t left = 0;
    for (int32_t j = 0; j < n; ++j) {
        SweepLine& l = lines[j];
        const auto hs = static_cast<int32_t>(e.hs[j]);
        l.hs = l.first = hs;
        if (misses >> j & 1) continue;
        if (!(inside >> j & 1)) {
            left |= 1u << j;
            continue;
        }
        l.first = 0;
        SampleRun& r = l.run;
        r.x = low(e.lx[j]), r.y = low(e.ly[j]), r.u = 0;
        r.xs = low(e.xs[j]), r.ys = low(e.ys[j]), r.us = low(kShortLineTexelSteps[hs]);
        r.count = hs;
        r.texels = p.a->sampleRow(static_cast<size_t>(e.vi[j]));
    }
    return left;
}

}  // namespace

uint32_t planLinesAvx512(const SweepPlan& p, int32_t from, int32_t n, SweepLine* lines) {
    uint32_t left = planEight(p, from, n < 8 ? n : 8, lines);
    if (n > 8) left |= planEight(p, from + 8, n - 8, lines + 8) << 8;
    return left;
}

}  // namespace kv
