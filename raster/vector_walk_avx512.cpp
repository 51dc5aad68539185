// The AVX-512 sample walk. Every function here carries KV_AVX512
// (base/avx512_target.h), so the file builds for any x86-64 processor
// and its code runs only where sweepPath() chose it.
#include "base/avx512_target.h"
#include "raster/vector_walk.h"

namespace kv {

namespace {

struct PlainLanes {
    KV_AVX512 __m512i operator()(__m512i t) const { return t; }
};

// LitColour's rounding of lum * channel (ties to even), eight lanes of
// doubles at a time; the products fit 32 bits, so the conversion is exact.
struct LitLanes {
    double lum;
    KV_AVX512 __m256i scaled8(__m256i c) const {
        const __m512d p = _mm512_mul_pd(_mm512_cvtepi32_pd(c), _mm512_set1_pd(lum));
        return _mm512_cvttpd_epi32(
            _mm512_roundscale_pd(p, _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC));
    }
    KV_AVX512 __m512i scaled(__m512i c) const {
        const __m256i lo = scaled8(_mm512_castsi512_si256(c));
        const __m256i hi = scaled8(_mm512_extracti64x4_epi64(c, 1));
        return _mm512_inserti64x4(_mm512_castsi256_si512(lo), hi, 1);
    }
    KV_AVX512 __m512i operator()(__m512i t) const {
        const __m512i ff = _mm512_set1_epi32(255);
        const __m512i r = scaled(_mm512_and_si512(_mm512_srli_epi32(t, 16), ff));
        const __m512i g = scaled(_mm512_and_si512(_mm512_srli_epi32(t, 8), ff));
        const __m512i b = scaled(_mm512_and_si512(t, ff));
        return _mm512_add_epi32(_mm512_add_epi32(_mm512_slli_epi32(r, 16), _mm512_slli_epi32(g, 8)),
                                b);
    }
};

KV_AVX512 inline __m512i laneSteps(uint32_t start, uint32_t step) {
    const __m512i iota = _mm512_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    return _mm512_add_epi32(
        _mm512_set1_epi32(static_cast<int32_t>(start)),
        _mm512_mullo_epi32(iota, _mm512_set1_epi32(static_cast<int32_t>(step))));
}

// Writes the colours col of the lanes in keep to the pixels at: those are
// the last sample on each pixel, so no two share one. Mostly they are a
// block of neighbouring pixels, running right or left (a sample line along
// a row), stored at once; otherwise the scatter writes them lane by lane.
KV_AVX512 inline void storeLast(uint32_t* frame, __mmask16 keep, __m512i at, __m512i col) {
    const __m512i iota = _mm512_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    const int n = __builtin_popcount(keep);
    const auto block = static_cast<__mmask16>((1u << n) - 1);
    const __m512i cAt = _mm512_maskz_compress_epi32(keep, at);
    const __m512i cCol = _mm512_maskz_compress_epi32(keep, col);
    const auto base = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm512_castsi512_si128(cAt)));
    const __m512i first = _mm512_set1_epi32(static_cast<int32_t>(base));
    if (_mm512_mask_cmpeq_epi32_mask(block, cAt, _mm512_add_epi32(first, iota)) == block) {
        _mm512_mask_storeu_epi32(frame + base, block, cCol);
    } else if (_mm512_mask_cmpeq_epi32_mask(block, cAt, _mm512_sub_epi32(first, iota)) == block) {
        const __m512i reversed = _mm512_sub_epi32(_mm512_set1_epi32(n - 1), iota);
        _mm512_mask_storeu_epi32(frame + (base - (n - 1)), block,
                                 _mm512_permutexvar_epi32(reversed, cCol));
    } else {
        _mm512_mask_i32scatter_epi32(frame, keep, at, col, 4);
    }
}

// Sixteen samples per round: their pixels' offsets, their texels (u past
// the last texel reads texel 255, as in walkSamples), their colours; of
// the samples on one pixel only the last is written, which keeps "the last
// write wins" across lanes and rounds alike.
template <class Colour>
KV_AVX512 void walkLanes(const SampleRun& r, uint32_t mv, uint32_t* frame, Colour colour) {
    __m512i x = laneSteps(r.x, r.xs), y = laneSteps(r.y, r.ys), u = laneSteps(r.u, r.us);
    const __m512i xs16 = _mm512_set1_epi32(static_cast<int32_t>(r.xs * 16u));
    const __m512i ys16 = _mm512_set1_epi32(static_cast<int32_t>(r.ys * 16u));
    const __m512i us16 = _mm512_set1_epi32(static_cast<int32_t>(r.us * 16u));
    const __m512i stride = _mm512_set1_epi32(static_cast<int32_t>(mv));
    const __m512i lastTexel = _mm512_set1_epi32(255);
    for (int64_t done = 0; done < r.count; done += 16) {
        const int64_t left = r.count - done;
        const auto top = static_cast<__mmask16>(left >= 16 ? 0x8000u : 1u << (left - 1));
        const auto valid = static_cast<__mmask16>(top | (top - 1));
        const __m512i at = _mm512_add_epi32(_mm512_mullo_epi32(_mm512_srli_epi32(y, 16), stride),
                                            _mm512_srli_epi32(x, 16));
        const __m512i texel = _mm512_min_epu32(_mm512_srli_epi32(u, 16), lastTexel);
        const __m512i tex =
            _mm512_mask_i32gather_epi32(_mm512_setzero_si512(), valid, texel, r.texels, 4);
        const __m512i next = _mm512_alignr_epi32(at, at, 1);  // lane i holds lane i + 1's
        const auto keep =
            static_cast<__mmask16>((_mm512_cmpneq_epi32_mask(at, next) & (top - 1)) | top);
        storeLast(frame, keep, at, colour(tex));
        x = _mm512_add_epi32(x, xs16);
        y = _mm512_add_epi32(y, ys16);
        u = _mm512_add_epi32(u, us16);
    }
}

}  // namespace

void walkPlainAvx512(const SampleRun& r, uint32_t mv, uint32_t* frame) {
    walkLanes(r, mv, frame, PlainLanes{});
}

void walkLitAvx512(const SampleRun& r, uint32_t mv, uint32_t* frame, double lum) {
    walkLanes(r, mv, frame, LitLanes{lum});
}

}  // namespace kv
