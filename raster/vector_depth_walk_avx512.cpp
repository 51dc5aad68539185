// The AVX-512 depth-tested sample walk. Every function here carries
// KV_AVX512 (base/avx512_target.h), so the file builds for any x86-64
// processor and its code runs only where sweepPath() chose it.
#include "base/avx512_target.h"
#include "raster/vector_lanes_avx512.h"
#include "raster/vector_walk.h"

namespace kv {

namespace {

// How the scalar walk's order is kept sixteen samples at a time.
//
// A run's positions are its first plus whole steps, all on the frame, so
// they move one way and never wrap: the samples on one pixel are
// neighbours, a group of lanes (a group may go on in the next round).
// The depths are added one by one in single precision, so they move one
// way too, and where an addition leaves a depth as it was, every later
// one does: along a run they rise (or fall) strictly, then stay. One
// after another, a group's samples draw wherever they lie below the
// depth held, lowering it; what stays is the first sample of the group's
// lowest depth, drawn when that lies below the depth held before the
// group. With a rising depth that is the group's first sample; with a
// falling one, the first of the depths the group ends on. So each group
// has one candidate, the candidates lie on distinct pixels, and the
// depths held for them are read at once; the next round reads them after
// this round's writes.
//
// On the last column and row the depth held reads -1 whatever was
// written, so there every sample below -1 draws, and the last of them
// stays.

// The first sample of each group's lowest depth.
KV_AVX512 inline __mmask16 lowestOfGroups(__m512 dz, float step, RoundLanes lanes, __mmask16 same) {
    const auto first = static_cast<__mmask16>(lanes.valid & ~(same << 1));
    if (step >= 0) return first;
    const __m512 next = _mm512_castsi512_ps(
        _mm512_alignr_epi32(_mm512_castps_si512(dz), _mm512_castps_si512(dz), 1));
    const __mmask16 stays = _mm512_mask_cmp_ps_mask(same, dz, next, _CMP_EQ_OQ);
    return static_cast<__mmask16>(lanes.valid & ~(stays << 1) & (~same | stays));
}

// The lanes in valid whose 16.16 position p lies at or beyond pixel last.
KV_AVX512 inline __mmask16 reaches(__mmask16 valid, __m512i p, uint32_t last) {
    return _mm512_mask_cmpge_epu32_mask(valid, _mm512_srli_epi32(p, 16),
                                        _mm512_set1_epi32(static_cast<int32_t>(last)));
}

// The samples of the lanes in edge that draw: the last one below -1 of
// each group.
KV_AVX512 inline __mmask16 lastBelowMinusOne(__m512 dz, __mmask16 edge, __mmask16 same) {
    const __mmask16 below = _mm512_mask_cmp_ps_mask(edge, dz, _mm512_set1_ps(-1.0f), _CMP_LT_OQ);
    return static_cast<__mmask16>(below & ~(same & (below >> 1)));
}

// One round's candidates, on a block of pixels along a row: the depths
// held are read and the winners' colours and depths written at once.
template <class Colour>
KV_AVX512 void drawBlock(const PixelBlock& b, const SampleLanes& s, __m512 dz, const SampleRun& r,
                         const DepthWalk& d, Colour colour) {
    const __m512 z = _mm512_castsi512_ps(b.arranged(_mm512_castps_si512(dz)));
    const __m512 held = _mm512_maskz_loadu_ps(b.block, d.depths + b.lo);
    const __mmask16 win = _mm512_mask_cmp_ps_mask(b.block, z, held, _CMP_LT_OQ);
    const __m512i tex = _mm512_mask_i32gather_epi32(_mm512_setzero_si512(), win,
                                                    b.arranged(texelIndex(s.u)), r.texels, 4);
    _mm512_mask_storeu_epi32(d.frame + b.lo, win, colour(tex));
    _mm512_mask_storeu_ps(d.depths + b.lo, win, z);
}

// One round's candidates anywhere (and the winners on the last column
// and row, which draw without a read): gathered and scattered.
template <class Colour>
KV_AVX512 void drawLanes(__mmask16 candidates, __mmask16 edgeWins, __m512i at, const SampleLanes& s,
                         __m512 dz, const SampleRun& r, const DepthWalk& d, Colour colour) {
    const __m512 held = _mm512_mask_i32gather_ps(_mm512_setzero_ps(), candidates, at, d.depths, 4);
    const auto win = static_cast<__mmask16>(
        _mm512_mask_cmp_ps_mask(candidates, dz, held, _CMP_LT_OQ) | edgeWins);
    const __m512i tex =
        _mm512_mask_i32gather_epi32(_mm512_setzero_si512(), win, texelIndex(s.u), r.texels, 4);
    _mm512_mask_i32scatter_epi32(d.frame, win, at, colour(tex), 4);
    _mm512_mask_i32scatter_ps(d.depths, win, at, dz, 4);
}

template <class Colour, bool Edges>
KV_AVX512 void walkDepthLanes(const SampleRun& r, const DepthWalk& d, Colour colour) {
    SampleLanes s(r);
    const __m512i stride = _mm512_set1_epi32(static_cast<int32_t>(d.mv));
    const float step = d.step;
    float z = d.z;
    alignas(64) float zs[16];
    for (int64_t done = 0; done < r.count; done += 16) {
        const RoundLanes lanes = roundLanes(r.count - done);
        for (float& v : zs) {
            v = z;
            z = z + step;
        }
        const __m512 dz = _mm512_load_ps(zs);
        const __m512i at = pixelOffsets(s.x, s.y, stride);
        const __mmask16 same = samePixelAsNext(at, lanes);
        __mmask16 candidates = lowestOfGroups(dz, step, lanes, same), edgeWins = 0;
        if constexpr (Edges) {
            const auto edge = static_cast<__mmask16>(reaches(lanes.valid, s.x, d.mx) |
                                                     reaches(lanes.valid, s.y, d.my));
            edgeWins = lastBelowMinusOne(dz, edge, same);
            candidates &= static_cast<__mmask16>(~edge);
        }
        const PixelBlock b(candidates, at);
        if (edgeWins == 0 && b.isBlock)
            drawBlock(b, s, dz, r, d, colour);
        else
            drawLanes(candidates, edgeWins, at, s, dz, r, d, colour);
        s.advance();
    }
}

template <class Colour>
KV_AVX512 void walkDepth(const SampleRun& r, const DepthWalk& d, Colour colour) {
    if (d.edges)
        walkDepthLanes<Colour, true>(r, d, colour);
    else
        walkDepthLanes<Colour, false>(r, d, colour);
}

}  // namespace

void walkDepthPlainAvx512(const SampleRun& r, const DepthWalk& d) { walkDepth(r, d, PlainLanes{}); }

void walkDepthLitAvx512(const SampleRun& r, const DepthWalk& d, double lum) {
    walkDepth(r, d, LitLanes{lum});
}

}  // namespace kv
