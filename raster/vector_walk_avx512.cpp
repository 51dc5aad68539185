// The AVX-512 sample walk. Every function here carries KV_AVX512
// (base/avx512_target.h), so the file builds for any x86-64 processor
// and its code runs only where sweepPath() chose it.
#include "base/avx512_target.h"
#include "raster/vector_lanes_avx512.h"
#include "raster/vector_walk.h"

namespace kv {

namespace {

// Sixteen samples per round: their pixels' offsets, their texels (u past
// the last texel reads texel 255, as in walkSamples), their colours; of
// the samples on one pixel only the last is written, which keeps "the last
// write wins" across lanes and rounds alike.
template <TexelReach Reach, class Colour>
KV_AVX512 void walkLanes(const SampleRun& r, uint32_t mv, uint32_t* frame, Colour colour) {
    SampleLanes s(r);
    const __m512i stride = _mm512_set1_epi32(static_cast<int32_t>(mv));
    for (int64_t done = 0; done < r.count; done += 16) {
        const RoundLanes lanes = roundLanes(r.count - done);
        const __m512i at = pixelOffsets(s.x, s.y, stride);
        __m512i tex = _mm512_setzero_si512();
        if constexpr (Colour::kReadsTexels)
            tex = readTexels<Reach>(r.texels, texelIndex(s.u), lanes.valid);
        const auto keep = static_cast<__mmask16>(lanes.valid & ~samePixelAsNext(at, lanes));
        storeLast(frame, keep, at, colour(tex));
        s.advance();
    }
}

template <class Colour>
KV_AVX512 void walkLanes(const SampleRun& r, uint32_t mv, uint32_t* frame, Colour colour) {
    if (!Colour::kReadsTexels) return walkLanes<TexelReach::Gather>(r, mv, frame, colour);
    switch (texelReach(r.us)) {
        case TexelReach::OneBlock:
            return walkLanes<TexelReach::OneBlock>(r, mv, frame, colour);
        case TexelReach::TwoBlocks:
            return walkLanes<TexelReach::TwoBlocks>(r, mv, frame, colour);
        case TexelReach::Gather:
            return walkLanes<TexelReach::Gather>(r, mv, frame, colour);
    }
}

}  // namespace

void walkPlainAvx512(const SampleRun& r, uint32_t mv, uint32_t* frame) {
    walkLanes(r, mv, frame, PlainLanes{});
}

void walkLitAvx512(const SampleRun& r, uint32_t mv, uint32_t* frame, double lum) {
    walkLanes(r, mv, frame, LitLanes{lum});
}

void walkSolidAvx512(const SampleRun& r, uint32_t mv, uint32_t* frame, uint32_t colour) {
    walkLanes(r, mv, frame, SolidLanes{colour});
}

}  // namespace kv
