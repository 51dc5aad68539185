// The AVX-512 planner of polygon batches. Every function here carries
// KV_AVX512 (base/avx512_target.h), so the file builds for any x86-64
// processor and its code runs only where sweepPath() chose it.
#include <algorithm>

#include "base/avx512_target.h"
#include "raster/plan_lanes_avx512.h"
#include "raster/sweep_batch.h"

namespace kv {

namespace {

// Two halves of eight lanes; a line's polygon is picked from sixteen.
static_assert(QuadBatch::kSize == 16);

// Eight polygons, one per lane: their corners' coordinates, 32 bits each.
struct CornerLanes {
    __m256i x[4], y[4];
};

// Polygons from .. from + 7 of the batch.
KV_AVX512 CornerLanes cornersOf(const QuadBatch& b, int from) {
    CornerLanes c;
    for (int k = 0; k < 4; ++k) {
        c.x[k] = _mm256_load_si256(reinterpret_cast<const __m256i*>(b.x[k] + from));
        c.y[k] = _mm256_load_si256(reinterpret_cast<const __m256i*>(b.y[k] + from));
    }
    return c;
}

// The lanes whose corners all lie beyond one edge of the frame, or whose
// corners do not all fit a 16.16 position: sweepQuad draws nothing of them.
KV_AVX512 __m256i lowest(const __m256i (&v)[4]) {
    return _mm256_min_epi32(_mm256_min_epi32(v[0], v[1]), _mm256_min_epi32(v[2], v[3]));
}
KV_AVX512 __m256i highest(const __m256i (&v)[4]) {
    return _mm256_max_epi32(_mm256_max_epi32(v[0], v[1]), _mm256_max_epi32(v[2], v[3]));
}

KV_AVX512 __mmask8 passedOver(const CornerLanes& c, int32_t mx, int32_t my) {
    const __m256i loX = lowest(c.x), hiX = highest(c.x), loY = lowest(c.y), hiY = highest(c.y);
    const __m256i zero = _mm256_setzero_si256();
    const __m256i fixedMin = _mm256_set1_epi32(kFixedMin), fixedMax = _mm256_set1_epi32(kFixedMax);
    return _mm256_cmpgt_epi32_mask(zero, hiX) | _mm256_cmpgt_epi32_mask(zero, hiY) |
           _mm256_cmpgt_epi32_mask(loX, _mm256_set1_epi32(mx)) |
           _mm256_cmpgt_epi32_mask(loY, _mm256_set1_epi32(my)) |
           _mm256_cmpgt_epi32_mask(fixedMin, _mm256_min_epi32(loX, loY)) |
           _mm256_cmpgt_epi32_mask(_mm256_max_epi32(hiX, hiY), fixedMax);
}

// roundEven(sqrt(dx^2 + dy^2)) of the side from corner a to corner b.
KV_AVX512 __m512d sideLength(const CornerLanes& c, int a, int b) {
    const __m512d dx = _mm512_cvtepi32_pd(_mm256_sub_epi32(c.x[a], c.x[b]));
    const __m512d dy = _mm512_cvtepi32_pd(_mm256_sub_epi32(c.y[a], c.y[b]));
    return roundedLanes(
        _mm512_sqrt_pd(_mm512_add_pd(_mm512_mul_pd(dx, dx), _mm512_mul_pd(dy, dy))));
}

// roundEven(d / vs * 65536) as 64-bit integers.
KV_AVX512 __m512i fixedStep(__m512d d, __m512d vs) {
    return _mm512_cvttpd_epi64(
        roundedLanes(_mm512_mul_pd(_mm512_div_pd(d, vs), _mm512_set1_pd(kFixedOne))));
}

KV_AVX512 __m512d sideDelta(const __m256i (&v)[4], int to, int from) {
    return _mm512_cvtepi32_pd(_mm256_sub_epi32(v[to], v[from]));
}

KV_AVX512 __m512i fixedLanes(__m256i v) { return _mm512_slli_epi64(_mm512_cvtepi32_epi64(v), 16); }

// Works out the sweep of polygons from .. from + 7 as sweepQuad does:
// what it passes over, the line count vs, the starts and steps; returns
// the bits of those it plans, from's first.
KV_AVX512 uint32_t setUpEight(const DrawTarget& S, const QuadBatch& b, int from, double eQuality,
                              BatchPlan& out) {
    const CornerLanes c = cornersOf(b, from);
    const int here = std::clamp(b.n - from, 0, 8);
    const auto live = static_cast<__mmask8>((1u << here) - 1);
    const __mmask8 drawn = live & ~passedOver(c, S.mx, S.my);
    const __m512d longest = _mm512_max_pd(sideLength(c, 0, 2), sideLength(c, 1, 3));
    const __m256i vs = _mm256_max_epi32(
        _mm512_cvttpd_epi32(roundedLanes(_mm512_mul_pd(longest, _mm512_set1_pd(eQuality)))),
        _mm256_set1_epi32(1));
    const __mmask8 planned =
        drawn & _mm256_cmple_epi32_mask(vs, _mm256_set1_epi32(BatchPlan::kMaxLinesEach));
    for (int i = 0; i < 8; ++i)
        out.way[from + i] = planned >> i & 1 ? BatchPlan::Way::kPlanned
                            : drawn >> i & 1 ? BatchPlan::Way::kAlone
                                             : BatchPlan::Way::kNone;
    const __m512d vsd = _mm512_cvtepi32_pd(vs);
    _mm512_store_si512(out.lxs + from, fixedStep(sideDelta(c.x, 2, 0), vsd));
    _mm512_store_si512(out.lys + from, fixedStep(sideDelta(c.y, 2, 0), vsd));
    _mm512_store_si512(out.rxs + from, fixedStep(sideDelta(c.x, 3, 1), vsd));
    _mm512_store_si512(out.rys + from, fixedStep(sideDelta(c.y, 3, 1), vsd));
    _mm512_store_si512(out.vstep + from, fixedStep(_mm512_set1_pd(254.0), vsd));
    _mm512_store_si512(out.lx0 + from, fixedLanes(c.x[0]));
    _mm512_store_si512(out.ly0 + from, fixedLanes(c.y[0]));
    _mm512_store_si512(out.rx0 + from, fixedLanes(c.x[1]));
    _mm512_store_si512(out.ry0 + from, fixedLanes(c.y[1]));
    _mm256_store_si256(reinterpret_cast<__m256i*>(out.vs + from), vs);
    return planned;
}

// v's lanes moved up by k, zeros below.
template <int K>
KV_AVX512 __m512i lanesUp(__m512i v) {
    return _mm512_alignr_epi32(v, _mm512_setzero_si512(), 16 - K);
}

// Lists the planned polygons' lines in order; returns how many there are.
// Where each polygon's lines start is a running sum over the lanes; the
// lists are then written from those starts, which no store waits on.
KV_AVX512 int32_t listLines(const QuadBatch& b, uint32_t planned, BatchPlan& out) {
    const __m512i counts = _mm512_maskz_loadu_epi32(static_cast<__mmask16>(planned), out.vs);
    __m512i upTo = _mm512_add_epi32(counts, lanesUp<1>(counts));
    upTo = _mm512_add_epi32(upTo, lanesUp<2>(upTo));
    upTo = _mm512_add_epi32(upTo, lanesUp<4>(upTo));
    upTo = _mm512_add_epi32(upTo, lanesUp<8>(upTo));
    const __m512i starts = _mm512_sub_epi32(upTo, counts);
    _mm512_store_si512(out.first, starts);
    alignas(64) int32_t at[QuadBatch::kSize];
    _mm512_store_si512(at, starts);
    const __m512i iota = _mm512_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    int32_t* const line = out.line;
    int32_t* const poly = out.poly;
    for (int i = 0, n = b.n; i < n; ++i) {
        const __m512i here = _mm512_set1_epi32(i);
        for (int32_t from = 0; from < BatchPlan::kMaxLinesEach; from += 16) {
            _mm512_storeu_si512(line + at[i] + from,
                                _mm512_add_epi32(iota, _mm512_set1_epi32(from)));
            _mm512_storeu_si512(poly + at[i] + from, here);
        }
    }
    const int32_t count = _mm_extract_epi32(_mm512_extracti32x4_epi32(upTo, 3), 3);
    // The last vector of lines reads its unused lanes from here.
    _mm512_storeu_si512(line + count, _mm512_setzero_si512());
    _mm512_storeu_si512(poly + count, _mm512_setzero_si512());
    return count;
}

// Each lane's polygon's value of a field of sixteen.
KV_AVX512 __m512i laneField(const int64_t* field, __m512i poly) {
    return _mm512_permutex2var_epi64(_mm512_load_si512(field), poly, _mm512_load_si512(field + 8));
}

}  // namespace

BatchPlan& threadBatchPlan() {
    static thread_local BatchPlan plan;
    return plan;
}

KV_AVX512 void planBatchAvx512(const DrawTarget& S, const QuadBatch& b, double eQuality,
                               BatchPlan& out) {
    eQuality = sweepQuality(eQuality);
    out.eQuality = eQuality;
    const FixedBounds target = fixedBounds(S);
    out.xHi = target.xHi;
    out.yLo = target.yLo;
    out.yHi = target.yHi;
    // The two halves' chains of roundings and divisions are independent.
    const uint32_t planned = setUpEight(S, b, 0, eQuality, out) | setUpEight(S, b, 8, eQuality, out)
                                                                      << 8;
    const int32_t count = listLines(b, planned, out);
    const PlanBounds bounds{out.xHi, out.yLo, out.yHi, eQuality};
    for (int32_t from = 0; from < count; from += 8) {
        const __m512i poly = _mm512_cvtepi32_epi64(
            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(out.poly + from)));
        const __m512i line = _mm512_cvtepi32_epi64(
            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(out.line + from)));
        const PlanLanes f{
            laneField(out.lx0, poly), laneField(out.ly0, poly), laneField(out.rx0, poly),
            laneField(out.ry0, poly), laneField(out.lxs, poly), laneField(out.lys, poly),
            laneField(out.rxs, poly), laneField(out.rys, poly), laneField(out.vstep, poly)};
        const LineLanes l = planLanes(f, line, bounds);
        storeLineLanes(l, out, from);
        out.misses[from >> 3] = l.misses;
        out.inside[from >> 3] = l.inside;
    }
}

}  // namespace kv
