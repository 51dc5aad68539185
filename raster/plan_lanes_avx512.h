#pragma once
// The AVX-512 line planning shared by the one-polygon planner and the
// planner of polygon batches. Include it only from files of hand-written
// AVX-512 code, after base/avx512_target.h; every function here carries
// KV_AVX512.
#include <cstdint>

#include "base/avx512_target.h"

namespace kv {

// Per lane, what a sample line is planned from: its polygon's 16.16 left
// and right starts, their steps per line and the step of texture v.
struct PlanLanes {
    __m512i lx0, ly0, rx0, ry0, lxs, lys, rxs, rys, vstep;
};

// The target's 16.16 bounds and the sample density, the same for every lane.
struct PlanBounds {
    int64_t xHi, yLo, yHi;
    double eQuality;
};

// Per lane, what planLine works out for one line: its sample count, left
// point, steps and texture row; the lanes that miss the target, and those
// whose samples all lie on it with fewer than 1024 samples.
struct LineLanes {
    __m512i hs, lx, ly, xs, ys, vi;
    __mmask8 misses, inside;
};

KV_AVX512 inline __m512d roundedLanes(__m512d v) {
    return _mm512_roundscale_pd(v, _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC);
}

KV_AVX512 inline __mmask8 laneWithin(__m512i v, int64_t lo, int64_t hi) {
    return _mm512_cmpge_epi64_mask(v, _mm512_set1_epi64(lo)) &
           _mm512_cmple_epi64_mask(v, _mm512_set1_epi64(hi));
}

// start + line * step per lane.
KV_AVX512 inline __m512i laneAlong(__m512i start, __m512i step, __m512i line) {
    return _mm512_add_epi64(start, _mm512_mullo_epi64(line, step));
}

// Lane i plans line line[i] of the polygon f's lanes i describe, with the
// same IEEE operations and roundings as planLine.
KV_AVX512 inline LineLanes planLanes(const PlanLanes& f, __m512i line, const PlanBounds& b) {
    const __m512i lx = laneAlong(f.lx0, f.lxs, line), ly = laneAlong(f.ly0, f.lys, line);
    const __m512i rx = laneAlong(f.rx0, f.rxs, line), ry = laneAlong(f.ry0, f.rys, line);
    const __m512i dx = _mm512_sub_epi64(rx, lx), dy = _mm512_sub_epi64(ry, ly);
    const __m512i span = _mm512_max_epi64(_mm512_srli_epi64(_mm512_abs_epi64(dx), 16),
                                          _mm512_srli_epi64(_mm512_abs_epi64(dy), 16));
    const __m512d count =
        roundedLanes(_mm512_mul_pd(_mm512_cvtepi64_pd(span), _mm512_set1_pd(b.eQuality)));
    LineLanes l;
    l.hs = _mm512_max_epi64(_mm512_cvttpd_epi64(count), _mm512_set1_epi64(1));
    // lineMisses
    const __m512i slack = _mm512_add_epi64(_mm512_srli_epi64(l.hs, 1), _mm512_set1_epi64(1));
    const __m512i zero = _mm512_setzero_si512();
    l.misses = _mm512_cmplt_epi64_mask(_mm512_add_epi64(_mm512_max_epi64(lx, rx), slack), zero) |
               _mm512_cmpgt_epi64_mask(_mm512_sub_epi64(_mm512_min_epi64(lx, rx), slack),
                                       _mm512_set1_epi64(b.xHi)) |
               _mm512_cmplt_epi64_mask(_mm512_add_epi64(_mm512_max_epi64(ly, ry), slack),
                                       _mm512_set1_epi64(b.yLo)) |
               _mm512_cmpgt_epi64_mask(_mm512_sub_epi64(_mm512_min_epi64(ly, ry), slack),
                                       _mm512_set1_epi64(b.yHi));
    const __m512d hsd = _mm512_cvtepi64_pd(l.hs);
    l.xs = _mm512_cvttpd_epi64(roundedLanes(_mm512_div_pd(_mm512_cvtepi64_pd(dx), hsd)));
    l.ys = _mm512_cvttpd_epi64(roundedLanes(_mm512_div_pd(_mm512_cvtepi64_pd(dy), hsd)));
    // clipLine's test: the first and the last sample on the target.
    const __m512i lastK = _mm512_sub_epi64(l.hs, _mm512_set1_epi64(1));
    const __m512i ex = _mm512_add_epi64(lx, _mm512_mullo_epi64(lastK, l.xs));
    const __m512i ey = _mm512_add_epi64(ly, _mm512_mullo_epi64(lastK, l.ys));
    l.inside = laneWithin(lx, 0, b.xHi) & laneWithin(ly, b.yLo, b.yHi) & laneWithin(ex, 0, b.xHi) &
               laneWithin(ey, b.yLo, b.yHi) &
               _mm512_cmplt_epi64_mask(l.hs, _mm512_set1_epi64(1024));
    l.vi = _mm512_min_epi64(_mm512_srai_epi64(_mm512_mullo_epi64(line, f.vstep), 16),
                            _mm512_set1_epi64(255));
    l.lx = lx;
    l.ly = ly;
    return l;
}

// Stores l's values at position at of the tables hs, lx, ly, xs, ys and vi
// of to (aligned to 64 bytes there).
template <class Tables>
KV_AVX512 inline void storeLineLanes(const LineLanes& l, Tables& to, int32_t at) {
    _mm512_store_si512(to.hs + at, l.hs);
    _mm512_store_si512(to.lx + at, l.lx);
    _mm512_store_si512(to.ly + at, l.ly);
    _mm512_store_si512(to.xs + at, l.xs);
    _mm512_store_si512(to.ys + at, l.ys);
    _mm512_store_si512(to.vi + at, l.vi);
}

}  // namespace kv
