#pragma once
// The lane helpers the AVX-512 sample walks share. Include it only from
// files of hand-written AVX-512 code, after base/avx512_target.h; every
// function here carries KV_AVX512.
#include <cstdint>

#include "base/avx512_target.h"
#include "raster/sweep_walk.h"

namespace kv {

KV_AVX512 inline __m512i laneIndex() {
    return _mm512_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
}

// start, start + step, ... start + 15 * step, wrapping as uint32_t does.
KV_AVX512 inline __m512i laneSteps(uint32_t start, uint32_t step) {
    return _mm512_add_epi32(
        _mm512_set1_epi32(static_cast<int32_t>(start)),
        _mm512_mullo_epi32(laneIndex(), _mm512_set1_epi32(static_cast<int32_t>(step))));
}

// The 16.16 positions and texture u of sixteen samples of a run in a row,
// stepped a round of sixteen at a time.
struct SampleLanes {
    __m512i x, y, u;
    __m512i xs16, ys16, us16;

    KV_AVX512 explicit SampleLanes(const SampleRun& r)
        : x(laneSteps(r.x, r.xs)),
          y(laneSteps(r.y, r.ys)),
          u(laneSteps(r.u, r.us)),
          xs16(_mm512_set1_epi32(static_cast<int32_t>(r.xs * 16u))),
          ys16(_mm512_set1_epi32(static_cast<int32_t>(r.ys * 16u))),
          us16(_mm512_set1_epi32(static_cast<int32_t>(r.us * 16u))) {}
    KV_AVX512 void advance() {
        x = _mm512_add_epi32(x, xs16);
        y = _mm512_add_epi32(y, ys16);
        u = _mm512_add_epi32(u, us16);
    }
};

// The lanes of a round of left samples (left > 0): valid ones, and the top one.
struct RoundLanes {
    __mmask16 top, valid;
};
inline RoundLanes roundLanes(int64_t left) {
    const auto top = static_cast<__mmask16>(left >= 16 ? 0x8000u : 1u << (left - 1));
    return {top, static_cast<__mmask16>(top | (top - 1))};
}

// The valid lanes whose next lane holds a sample on the same pixel (next
// lanes in order, lanes.top's next being in the next round).
KV_AVX512 inline __mmask16 samePixelAsNext(__m512i at, RoundLanes lanes) {
    const __m512i next = _mm512_alignr_epi32(at, at, 1);  // lane i holds lane i + 1's
    return static_cast<__mmask16>(_mm512_cmpeq_epi32_mask(at, next) & (lanes.top - 1));
}

// The pixel offsets y * mv + x of the 16.16 positions.
KV_AVX512 inline __m512i pixelOffsets(__m512i x, __m512i y, __m512i stride) {
    return _mm512_add_epi32(_mm512_mullo_epi32(_mm512_srli_epi32(y, 16), stride),
                            _mm512_srli_epi32(x, 16));
}

// The texel of each 16.16 u: u past the last texel reads texel 255.
KV_AVX512 inline __m512i texelIndex(__m512i u) {
    return _mm512_min_epu32(_mm512_srli_epi32(u, 16), _mm512_set1_epi32(255));
}

// How a run reads its texels, by its u step. A round's sixteen u span at
// most fifteen steps, so a step of at most one texel keeps a round's texels
// within sixteen of its first lane's, and a step of at most two within
// thirty-two: those are read as one or two blocks from the line's texels
// and handed to their lanes by a permute, which costs far less than a
// gather. Larger steps gather.
enum class TexelReach { OneBlock, TwoBlocks, Gather };

inline TexelReach texelReach(uint32_t us) {
    if (us <= kFixedOne) return TexelReach::OneBlock;
    if (us <= 2 * kFixedOne) return TexelReach::TwoBlocks;
    return TexelReach::Gather;
}

// The lanes of a block of sixteen texels from texel `from` on that lie on
// the line's 256 texels.
inline __mmask16 onLine(uint32_t from) {
    return from >= 240 ? static_cast<__mmask16>((1u << (256 - from)) - 1) : __mmask16{0xFFFF};
}

// The texels at the indices (0..255, rising lane by lane) of the valid
// lanes; the others hold anything.
template <TexelReach Reach>
KV_AVX512 inline __m512i readTexels(const uint32_t* texels, __m512i index, __mmask16 valid) {
    if constexpr (Reach == TexelReach::Gather) {
        return _mm512_mask_i32gather_epi32(_mm512_setzero_si512(), valid, index, texels, 4);
    } else {
        const auto from = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm512_castsi512_si128(index)));
        const __m512i rel = _mm512_sub_epi32(index, _mm512_set1_epi32(static_cast<int32_t>(from)));
        const __m512i lo = _mm512_maskz_loadu_epi32(onLine(from), texels + from);
        if constexpr (Reach == TexelReach::OneBlock) return _mm512_permutexvar_epi32(rel, lo);
        const __m512i hi = from + 16 < 256
                               ? _mm512_maskz_loadu_epi32(onLine(from + 16), texels + from + 16)
                               : _mm512_setzero_si512();
        return _mm512_permutex2var_epi32(lo, rel, hi);
    }
}

// The colours of sixteen texels, or of eight. A colour that reads no
// texel lets the walks skip reading them.
struct PlainLanes {
    static constexpr bool kReadsTexels = true;
    KV_AVX512 __m512i operator()(__m512i t) const { return t; }
    KV_AVX512 __m256i eight(__m256i t) const { return t; }
};

// LitColour's rounding of lum * channel (ties to even), eight lanes of
// doubles at a time; the products fit 32 bits, so the conversion is exact.
struct LitLanes {
    static constexpr bool kReadsTexels = true;
    double lum;
    KV_AVX512 __m256i scaled8(__m256i c) const {
        const __m512d p = _mm512_mul_pd(_mm512_cvtepi32_pd(c), _mm512_set1_pd(lum));
        return _mm512_cvttpd_epi32(
            _mm512_roundscale_pd(p, _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC));
    }
    KV_AVX512 __m256i eight(__m256i t) const {
        const __m256i ff = _mm256_set1_epi32(255);
        const __m256i r = scaled8(_mm256_and_si256(_mm256_srli_epi32(t, 16), ff));
        const __m256i g = scaled8(_mm256_and_si256(_mm256_srli_epi32(t, 8), ff));
        const __m256i b = scaled8(_mm256_and_si256(t, ff));
        return _mm256_add_epi32(_mm256_add_epi32(_mm256_slli_epi32(r, 16), _mm256_slli_epi32(g, 8)),
                                b);
    }
    KV_AVX512 __m512i operator()(__m512i t) const {
        const __m256i lo = eight(_mm512_castsi512_si256(t));
        const __m256i hi = eight(_mm512_extracti64x4_epi64(t, 1));
        return _mm512_inserti64x4(_mm512_castsi256_si512(lo), hi, 1);
    }
};

// One colour for every sample, whatever its texel.
struct SolidLanes {
    static constexpr bool kReadsTexels = false;
    uint32_t c;
    KV_AVX512 __m512i operator()(__m512i) const {
        return _mm512_set1_epi32(static_cast<int32_t>(c));
    }
    KV_AVX512 __m256i eight(__m256i) const { return _mm256_set1_epi32(static_cast<int32_t>(c)); }
};

// The lanes in keep, on distinct pixels at offsets at, packed to the low
// lanes in order. Mostly their pixels are a block of neighbours along a
// row, running right or left; then the packed lanes, turned to run right,
// are read or written at once: lane j is the pixel at lo + j, for the
// lanes in block.
struct PixelBlock {
    __mmask16 keep, block;
    bool isBlock, leftward;
    uint32_t lo;

    KV_AVX512 PixelBlock(__mmask16 picked, __m512i at) : keep(picked) {
        const __m512i iota = laneIndex();
        const int n = __builtin_popcount(keep);
        block = static_cast<__mmask16>((1u << n) - 1);
        const __m512i packed = _mm512_maskz_compress_epi32(keep, at);
        const auto base = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm512_castsi512_si128(packed)));
        const __m512i first = _mm512_set1_epi32(static_cast<int32_t>(base));
        leftward = false;
        lo = base;
        isBlock =
            _mm512_mask_cmpeq_epi32_mask(block, packed, _mm512_add_epi32(first, iota)) == block;
        if (!isBlock &&
            _mm512_mask_cmpeq_epi32_mask(block, packed, _mm512_sub_epi32(first, iota)) == block) {
            isBlock = leftward = true;
            lo = base - static_cast<uint32_t>(n - 1);
        }
    }
    // The lanes in keep of v, packed and turned as the block runs.
    KV_AVX512 __m512i arranged(__m512i v) const {
        const __m512i packed = _mm512_maskz_compress_epi32(keep, v);
        if (!leftward) return packed;
        const int n = __builtin_popcount(keep);
        const __m512i reversed = _mm512_sub_epi32(_mm512_set1_epi32(n - 1), laneIndex());
        return _mm512_permutexvar_epi32(reversed, packed);
    }
};

// Writes the colours col of the lanes in keep to the pixels at: those are
// the last sample on each pixel, so no two share one. A block along a row
// is stored at once; otherwise the scatter writes the lanes one by one.
KV_AVX512 inline void storeLast(uint32_t* frame, __mmask16 keep, __m512i at, __m512i col) {
    const PixelBlock b(keep, at);
    if (b.isBlock)
        _mm512_mask_storeu_epi32(frame + b.lo, b.block, b.arranged(col));
    else
        _mm512_mask_i32scatter_epi32(frame, keep, at, col, 4);
}

}  // namespace kv
