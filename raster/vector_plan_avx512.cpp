// The AVX-512 line planner. Every function here carries KV_AVX512
// (base/avx512_target.h), so the file builds for any x86-64 processor
// and its code runs only where sweepPath() chose it.
#include "base/avx512_target.h"
#include "raster/plan_lanes_avx512.h"
#include "raster/vector_plan.h"

namespace kv {

namespace {

// The values planLine works out for eight lines, one per lane.
struct EightLines {
    alignas(64) int64_t hs[8], lx[8], ly[8], xs[8], ys[8], vi[8];
};

// Lines from .. from + 7: fills e, and returns the lines that miss the
// target (in misses) and those whose samples all lie on it (the result).
KV_AVX512 __mmask8 plan8(const SweepPlan& p, int32_t from, EightLines& e, __mmask8& misses) {
    const __m512i line =
        _mm512_add_epi64(_mm512_set1_epi64(from), _mm512_setr_epi64(0, 1, 2, 3, 4, 5, 6, 7));
    const PlanLanes f{
        _mm512_set1_epi64(p.lx0), _mm512_set1_epi64(p.ly0), _mm512_set1_epi64(p.rx0),
        _mm512_set1_epi64(p.ry0), _mm512_set1_epi64(p.lxs), _mm512_set1_epi64(p.lys),
        _mm512_set1_epi64(p.rxs), _mm512_set1_epi64(p.rys), _mm512_set1_epi64(p.vstep)};
    const LineLanes l = planLanes(f, line, {p.xHi, p.yLo, p.yHi, p.eQuality});
    storeLineLanes(l, e, 0);
    misses = l.misses;
    return l.inside;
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
