// The AVX-512 depth-tested sample walk. Every function here carries
// KV_AVX512 (base/avx512_target.h), so the file builds for any x86-64
// processor and its code runs only where sweepPath() chose it.
#include "base/avx512_target.h"
#include "raster/serial_depths_avx512.h"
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

// Up to eight of a round's samples to draw, packed to the low lanes: their
// texels, depths and pixel offsets. On a block along a row lane j is the
// pixel at lo + j. The forced ones draw without a test.
struct Eight {
    __mmask8 lanes, forced;
    __m256i texel, at;
    __m256 z;
    uint32_t lo;
};

// The candidates' texels are read while their held depths are, not after
// the test: the read then waits for no other, though the texels of the
// losers go unused. Colours are worked out only where there are winners:
// most rounds of a scene's hidden polygons have none. The winners on a
// block are written at once, the others one by one (they are few, and a
// scatter costs as much as a dozen of them).
template <class Colour>
KV_AVX512 void drawEight(const Eight& e, bool isBlock, const SampleRun& r, const DepthWalk& d,
                         Colour colour) {
    const auto read = static_cast<__mmask8>(e.lanes & ~e.forced);
    __m256i texel = _mm256_setzero_si256();
    if constexpr (Colour::kReadsTexels)
        texel = _mm256_mmask_i32gather_epi32(texel, e.lanes, e.texel, r.texels, 4);
    const __m256 held =
        isBlock ? _mm256_maskz_loadu_ps(read, d.depths + e.lo)
                : _mm256_mmask_i32gather_ps(_mm256_setzero_ps(), read, e.at, d.depths, 4);
    const auto win =
        static_cast<__mmask8>(_mm256_mask_cmp_ps_mask(read, e.z, held, _CMP_LT_OQ) | e.forced);
    if (win == 0) return;
    const __m256i col = colour.eight(texel);
    if (isBlock) {
        _mm256_mask_storeu_epi32(d.frame + e.lo, win, col);
        _mm256_mask_storeu_ps(d.depths + e.lo, win, e.z);
        return;
    }
    alignas(32) uint32_t ats[8], cols[8];
    alignas(32) float zs[8];
    _mm256_store_si256(reinterpret_cast<__m256i*>(ats), e.at);
    _mm256_store_si256(reinterpret_cast<__m256i*>(cols), col);
    _mm256_store_ps(zs, e.z);
    for (unsigned left = win; left != 0; left &= left - 1) {
        const int i = __builtin_ctz(left);
        d.frame[ats[i]] = cols[i];
        d.depths[ats[i]] = zs[i];
    }
}

// A round's samples to draw, packed as PixelBlock packs them.
struct Packed {
    __m512i texel, at, z;
    __mmask16 lanes, forced;
    uint32_t lo;
};

// Lanes 8 * half .. 8 * half + 7 of v.
KV_AVX512 inline __m256i halfOf(__m512i v, int half) {
    return half == 0 ? _mm512_castsi512_si256(v) : _mm512_extracti64x4_epi64(v, 1);
}

// Lanes 8 * half .. 8 * half + 7 of p.
KV_AVX512 inline Eight eightOf(const Packed& p, int half) {
    const auto shift = static_cast<unsigned>(8 * half);
    return Eight{static_cast<__mmask8>(p.lanes >> shift),
                 static_cast<__mmask8>(p.forced >> shift),
                 halfOf(p.texel, half),
                 halfOf(p.at, half),
                 _mm256_castsi256_ps(halfOf(p.z, half)),
                 p.lo + shift};
}

// drawEight for a colour that reads no texel, all sixteen lanes at once:
// there is no texel to read and no colour to work out per lane.
template <class Colour>
KV_AVX512 void drawSixteen(const Packed& p, bool isBlock, const DepthWalk& d, Colour colour) {
    const auto read = static_cast<__mmask16>(p.lanes & ~p.forced);
    const __m512 z = _mm512_castsi512_ps(p.z);
    const __m512 held =
        isBlock ? _mm512_maskz_loadu_ps(read, d.depths + p.lo)
                : _mm512_mask_i32gather_ps(_mm512_setzero_ps(), read, p.at, d.depths, 4);
    const auto win =
        static_cast<__mmask16>(_mm512_mask_cmp_ps_mask(read, z, held, _CMP_LT_OQ) | p.forced);
    if (win == 0) return;
    const __m512i col = colour(_mm512_setzero_si512());
    if (isBlock) {
        _mm512_mask_storeu_epi32(d.frame + p.lo, win, col);
        _mm512_mask_storeu_ps(d.depths + p.lo, win, z);
        return;
    }
    alignas(64) uint32_t ats[16];
    alignas(64) float zs[16];
    _mm512_store_si512(ats, p.at);
    _mm512_store_ps(zs, z);
    const auto c = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm512_castsi512_si128(col)));
    for (unsigned left = win; left != 0; left &= left - 1) {
        const int i = __builtin_ctz(left);
        d.frame[ats[i]] = c;
        d.depths[ats[i]] = zs[i];
    }
}

// Draws the lanes in pick, distinct pixels; those in forced without a test.
template <class Colour>
[[gnu::always_inline]] KV_AVX512 inline void drawPicked(__mmask16 pick, __mmask16 forced,
                                                        __m512i at, const SampleLanes& s, __m512 dz,
                                                        const SampleRun& r, const DepthWalk& d,
                                                        Colour colour) {
    const PixelBlock b(pick, at);
    const Packed p{
        Colour::kReadsTexels ? b.arranged(texelIndex(s.u)) : _mm512_setzero_si512(),
        b.isBlock ? _mm512_setzero_si512() : b.arranged(at),
        b.arranged(_mm512_castps_si512(dz)),
        b.block,
        static_cast<__mmask16>(
            forced == 0 ? 0 : _mm512_movepi32_mask(b.arranged(_mm512_movm_epi32(forced)))),
        b.lo};
    if constexpr (!Colour::kReadsTexels) return drawSixteen(p, b.isBlock, d, colour);
    drawEight(eightOf(p, 0), b.isBlock, r, d, colour);
    if (b.block > 0xFF) drawEight(eightOf(p, 1), b.isBlock, r, d, colour);
}

template <class Colour, bool Edges>
KV_AVX512 void walkDepthLanes(const SampleRun& r, const DepthWalk& d, Colour colour) {
    SampleLanes s(r);
    const __m512i stride = _mm512_set1_epi32(static_cast<int32_t>(d.mv));
    SerialDepths depths(d.z, d.step);
    for (int64_t done = 0; done < r.count; done += 16) {
        const RoundLanes lanes = roundLanes(r.count - done);
        const __m512 dz = depths.next(lanes.valid);
        const __m512i at = pixelOffsets(s.x, s.y, stride);
        const __mmask16 same = samePixelAsNext(at, lanes);
        __mmask16 candidates = lowestOfGroups(dz, d.step, lanes, same), edgeWins = 0;
        if constexpr (Edges) {
            const auto edge = static_cast<__mmask16>(reaches(lanes.valid, s.x, d.mx) |
                                                     reaches(lanes.valid, s.y, d.my));
            edgeWins = lastBelowMinusOne(dz, edge, same);
            candidates &= static_cast<__mmask16>(~edge);
        }
        drawPicked(static_cast<__mmask16>(candidates | edgeWins), edgeWins, at, s, dz, r, d,
                   colour);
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

void walkDepthSolidAvx512(const SampleRun& r, const DepthWalk& d, uint32_t colour) {
    walkDepth(r, d, SolidLanes{colour});
}

}  // namespace kv
