#pragma once
// The depths of a depth-tested run's samples, sixteen a round. Include it
// only from files of hand-written AVX-512 code, after
// base/avx512_target.h.
#include "base/avx512_target.h"
#include "raster/vector_lanes_avx512.h"

namespace kv {

// The scalar walk adds the step to the depth one sample after another in
// single precision, each sum rounded; a sum over many lanes at once rounds
// differently. So each round's depths are guessed, then proved: lane 0
// holds the depth that follows the last round's lane 15, and every other
// lane the rounded sum of the lane before and the step. Proved lane by
// lane that way, the round holds exactly the serial depths.
//
// Within a stretch of equally spaced singles every addition moves the
// depth by the same amount, the first one's, so the guess takes that
// move per sample from an anchor, which does not hang on the last round
// (the rounds' additions overlap). Where the move changes (the depth
// crosses a power of two, stays from some sample on, or a step half-way
// between two spacings settles on the even one) the guess fails once: the
// round's depths are then added one by one, and the anchor moves to the
// next round with the new move.
class SerialDepths {
public:
    // The depth of the first sample and the step, both finite.
    KV_AVX512 SerialDepths(float z, float step)
        : step_(step), steps_(_mm512_set1_ps(step)), follows_(_mm512_set1_ps(z)) {
        anchorAt(z);
    }

    // The depths of the next round's sixteen samples; lanes outside valid
    // are left unproved.
    KV_AVX512 __m512 next(__mmask16 valid) {
        const __m512 lo =
            _mm512_castps256_ps512(_mm512_cvtpd_ps(_mm512_fmadd_pd(sampleLo_, move_, anchor_)));
        const __m512 guess =
            _mm512_insertf32x8(lo, _mm512_cvtpd_ps(_mm512_fmadd_pd(sampleHi_, move_, anchor_)), 1);
        const __m512d sixteen = _mm512_set1_pd(16.0);
        sampleLo_ = _mm512_add_pd(sampleLo_, sixteen);
        sampleHi_ = _mm512_add_pd(sampleHi_, sixteen);
        __m512 z = guess;
        if (_mm512_mask_cmpneq_epi32_mask(valid, _mm512_castps_si512(guess), expected(guess)) != 0)
            z = addedOneByOne();
        follows_ = _mm512_add_ps(z, steps_);
        return z;
    }

private:
    float step_;
    __m512 steps_;
    // Lane 15: the depth of the next round's first sample.
    __m512 follows_;
    // The guess for a sample k from the anchor: anchor_ + k * move_.
    __m512d anchor_, move_, sampleLo_, sampleHi_;

    KV_AVX512 void anchorAt(float z) {
        const float then = z + step_;
        anchor_ = _mm512_set1_pd(z);
        move_ = _mm512_set1_pd(double(then) - double(z));
        sampleLo_ = _mm512_setr_pd(0, 1, 2, 3, 4, 5, 6, 7);
        sampleHi_ = _mm512_setr_pd(8, 9, 10, 11, 12, 13, 14, 15);
    }
    // What each lane must hold given the lane before it (lane 0: given the
    // last round), as bits: -0 is not 0 here.
    KV_AVX512 __m512i expected(__m512 z) const {
        return _mm512_alignr_epi32(_mm512_castps_si512(_mm512_add_ps(z, steps_)),
                                   _mm512_castps_si512(follows_), 15);
    }
    KV_AVX512 __m512 addedOneByOne() {
        alignas(64) float zs[16];
        float z = _mm_cvtss_f32(
            _mm512_castps512_ps128(_mm512_permutexvar_ps(_mm512_set1_epi32(15), follows_)));
        for (float& v : zs) {
            v = z;
            z = z + step_;
        }
        anchorAt(z);
        return _mm512_load_ps(zs);
    }
};

}  // namespace kv
