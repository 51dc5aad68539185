// The anti-aliasing filter's vector path, written with 512-bit intrinsics
// by hand. The filter is a recurrence along each row (a pixel needs its
// left neighbour's result) and down the columns (and its upper
// neighbour's), so no compiler turns it into vector code: the lanes must
// run along a diagonal. Here lane j holds row top + j, one column behind
// lane j - 1, so that at every step a lane's upper neighbour is the lane
// above's result of the step before and its left neighbour its own. The
// pixels of a step lie on a diagonal of the frame, read and written by
// gather and scatter. Chosen at run time (filterBlock), never by build
// flags; KORVANE_SCALAR=1 turns it off.
#include "render/antialias_rows.h"

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>

#include <climits>

#define KV_WIDE __attribute__((target("avx512f,avx512bw")))

namespace kv {

namespace {

// n / 6 rounded, ties to even, for n = 0..6 * 255, from m = n + 2 with
// three word multiplies: floor(m / 6), plus one exactly when n is 9 mod 12
// (where the round down of floor(m / 6) is the odd neighbour of a tie),
// which floor((m + 1) / 12) - floor(m / 12) tells.
constexpr uint32_t mulHigh(uint32_t a, uint32_t b) { return (a * b) >> 16; }
constexpr uint32_t sixthByMultiplies(uint32_t n) {
    const uint32_t m = n + 2;
    return mulHigh(m, 10923) + mulHigh(m + 1, 5462) - mulHigh(m, 5462);
}
constexpr bool multipliesExact() {
    for (uint32_t n = 0; n <= 6 * 255; ++n) {
        const uint32_t q = n / 6, rem = n % 6;
        const uint32_t want = (rem > 3 || (rem == 3 && (q & 1) != 0)) ? q + 1 : q;
        if (sixthByMultiplies(n) != want) return false;
    }
    return true;
}
static_assert(multipliesExact());

// The same on each 16-bit half of every lane (m = n + 2 there).
KV_WIDE inline __m512i sixths(__m512i m) {
    const __m512i q6 = _mm512_mulhi_epu16(m, _mm512_set1_epi16(10923));
    const __m512i up = _mm512_add_epi16(m, _mm512_set1_epi16(1));
    const __m512i tie = _mm512_sub_epi16(_mm512_mulhi_epu16(up, _mm512_set1_epi16(5462)),
                                         _mm512_mulhi_epu16(m, _mm512_set1_epi16(5462)));
    return _mm512_add_epi16(q6, tie);
}

// A pixel's channels in two vectors of 16-bit halves: blue and green, red
// and nothing; and back.
struct Split {
    __m512i bg, r;
};

// A shuffle of the bytes of every 32-bit lane: byte i of the result is
// byte (control >> 8 i) & 0xFF of the same lane, zero for 0x80.
KV_WIDE inline __m512i byteShuffle(__m512i p, uint32_t control) {
    alignas(16) uint8_t b[16];
    for (int k = 0; k < 4; ++k)
        for (int i = 0; i < 4; ++i) {
            const auto c = static_cast<uint8_t>(control >> (8 * i));
            b[4 * k + i] = c == 0x80 ? c : static_cast<uint8_t>(c + 4 * k);
        }
    const __m128i lanes = _mm_load_si128(reinterpret_cast<const __m128i*>(b));
    return _mm512_shuffle_epi8(p, _mm512_broadcast_i32x4(lanes));
}

KV_WIDE inline Split split(__m512i p) {
    return {byteShuffle(p, 0x80018000u), byteShuffle(p, 0x80808002u)};
}

KV_WIDE inline __m512i pack(const Split& s) {
    return _mm512_or_si512(byteShuffle(s.bg, 0x80800200u), _mm512_slli_epi32(s.r, 16));
}

// One channel pair's sums: 2 centre + right + down (the next lane's right,
// the last lane's from b) + 2, then the left (the lane's result of the step
// before) and up (the lane above's, the first lane's from u).
KV_WIDE inline __m512i channelSums(__m512i c, __m512i n, __m512i d, __m512i u, __m512i b) {
    const __m512i down = _mm512_alignr_epi32(b, n, 1);
    const __m512i known = _mm512_add_epi16(_mm512_add_epi16(c, c), _mm512_add_epi16(n, down));
    const __m512i up = _mm512_alignr_epi32(d, u, 15);
    return _mm512_add_epi16(_mm512_add_epi16(known, _mm512_set1_epi16(2)), _mm512_add_epi16(d, up));
}

// The frame's rows lie a multiple of 4096 bytes apart at its full width,
// so the walk's reads of one step would share their low address bits with
// its writes of the steps before (in other rows), which the processor
// takes for possible overlaps and waits on. The walk runs in a copy of the
// tile whose row stride, at least w, keeps a read and the writes of the
// last few steps apart in those bits.
int32_t scratchStride(int32_t w) {
    const auto clear = [](int32_t s) {
        for (int32_t rows = 1; rows <= kTileRows; ++rows)
            for (int32_t steps = 0; steps <= 8; ++steps) {
                const int32_t apart = (rows * (s - 1) + steps + 1) % 1024;
                if (apart < 8 || apart > 1016) return false;
            }
        return true;
    };
    int32_t s = w;
    while (!clear(s)) ++s;
    return s;
}

// Copies the pixels the tile's walk reads into the scratch rows (frame row
// top - 1 + r, column from - 1 + c at scratch[r * s + c]): the row above
// and the row below over the tile's columns, its own rows one column
// further each side. Answers whether every one is 0x00RRGGBB.
KV_WIDE bool stageIn(const uint32_t* q, int32_t mv, int32_t top, int32_t bottom, int32_t from,
                     int32_t to, uint32_t* scratch, int32_t s) {
    uint32_t bits = 0;
    for (int32_t y = top - 1; y <= bottom + 1; ++y) {
        const bool inside = y >= top && y <= bottom;
        const int32_t first = inside ? from - 1 : from, last = inside ? to + 1 : to;
        const uint32_t* row = q + static_cast<ptrdiff_t>(y) * mv;
        uint32_t* out = scratch + static_cast<ptrdiff_t>(y - top + 1) * s;
        for (int32_t x = first; x <= last; ++x) {
            out[x - (from - 1)] = row[x];
            bits |= row[x];
        }
    }
    return (bits >> 24) == 0;
}

// The tile's filtered pixels back into the frame.
KV_WIDE void stageOut(uint32_t* q, int32_t mv, int32_t top, int32_t bottom, int32_t from,
                      int32_t to, const uint32_t* scratch, int32_t s) {
    for (int32_t y = top; y <= bottom; ++y) {
        const uint32_t* in = scratch + static_cast<ptrdiff_t>(y - top + 1) * s;
        uint32_t* row = q + static_cast<ptrdiff_t>(y) * mv;
        for (int32_t x = from; x <= to; ++x) row[x] = in[x - (from - 1)];
    }
}

// One tile's diagonal walk. At step t lane j is at column t - j; a lane
// outside the block (a column before from or after to, a row past bottom)
// keeps its pixel as read, which is the left neighbour a lane meets at
// from - 1. Every step reads the next column's pixels, so the centre and
// the right neighbour come from the reads of two steps, and the lower
// neighbour is the next lane's right one (the row below the tile's last
// lane is read on its own).
class DiagonalWalk {
public:
    KV_WIDE DiagonalWalk(uint32_t* q, int32_t mv, int32_t top, int32_t bottom, int32_t from,
                         int32_t to)
        : q_(q), mv_(mv), top_(top), rows_(bottom - top + 1), from_(from), to_(to) {
        const __m512i lane =
            _mm512_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
        lane_ = lane;
        base_ = _mm512_add_epi32(_mm512_mullo_epi32(_mm512_set1_epi32(top), _mm512_set1_epi32(mv)),
                                 _mm512_mullo_epi32(lane, _mm512_set1_epi32(mv - 1)));
        rows_mask_ = static_cast<__mmask16>((1u << rows_) - 1);
        const __mmask16 below = rows_ < kTileRows ? static_cast<__mmask16>(1u << rows_) : 0;
        // Columns read per lane: the block's rows one further each side,
        // the row below it only the block's columns.
        lo_ = _mm512_mask_mov_epi32(_mm512_set1_epi32(INT_MAX), below, _mm512_set1_epi32(from));
        lo_ = _mm512_mask_mov_epi32(lo_, rows_mask_, _mm512_set1_epi32(from - 1));
        hi_ = _mm512_mask_mov_epi32(_mm512_set1_epi32(to), rows_mask_, _mm512_set1_epi32(to + 1));
    }

    KV_WIDE void run() {
        int32_t t = from_ - 1;
        Split cur = split(read(t));
        Split done = cur;
        for (; t <= to_ + rows_ - 1; ++t) {
            const Split next = split(read(t + 1));
            const __mmask16 active =
                columnsIn(t, _mm512_set1_epi32(from_), _mm512_set1_epi32(to_)) & rows_mask_;
            const Split sum = sums(cur, next, done, t);
            const Split out{sixths(sum.bg), sixths(sum.r)};
            done = {_mm512_mask_blend_epi32(active, cur.bg, out.bg),
                    _mm512_mask_blend_epi32(active, cur.r, out.r)};
            _mm512_mask_i32scatter_epi32(q_, active, index(t), pack(out), 4);
            cur = next;
        }
    }

private:
    uint32_t* q_;
    int32_t mv_, top_, rows_, from_, to_;
    __m512i lane_, base_, lo_, hi_;
    __mmask16 rows_mask_;

    KV_WIDE __m512i index(int32_t t) const { return _mm512_add_epi32(base_, _mm512_set1_epi32(t)); }

    // Lanes whose column at step t lies in lo..hi.
    KV_WIDE __mmask16 columnsIn(int32_t t, __m512i lo, __m512i hi) const {
        const __m512i x = _mm512_sub_epi32(_mm512_set1_epi32(t), lane_);
        return _mm512_cmpge_epi32_mask(x, lo) & _mm512_cmple_epi32_mask(x, hi);
    }

    // The pixels at step t's columns that the walk needs, zero elsewhere.
    KV_WIDE __m512i read(int32_t t) const {
        return _mm512_mask_i32gather_epi32(_mm512_setzero_si512(), columnsIn(t, lo_, hi_), index(t),
                                           q_, 4);
    }

    // A pixel of a row outside the lanes, when its column is in the block.
    KV_WIDE uint32_t outside(int32_t y, int32_t x) const {
        return x >= from_ && x <= to_ ? q_[static_cast<ptrdiff_t>(y) * mv_ + x] : 0;
    }

    // Each lane's up + down + left + right + 2 centre + 2, per channel.
    KV_WIDE Split sums(const Split& cur, const Split& next, const Split& done, int32_t t) const {
        const Split above = split(_mm512_set1_epi32(static_cast<int>(outside(top_ - 1, t))));
        const uint32_t low = rows_ == kTileRows ? outside(top_ + kTileRows, t - kTileRows + 1) : 0;
        const Split below = split(_mm512_set1_epi32(static_cast<int>(low)));
        return {channelSums(cur.bg, next.bg, done.bg, above.bg, below.bg),
                channelSums(cur.r, next.r, done.r, above.r, below.r)};
    }
};

}  // namespace

bool filterTileWide(uint32_t* q, int32_t mv, int32_t top, int32_t bottom, int32_t from, int32_t to,
                    uint32_t* scratch) {
    const int32_t w = to - from + 3, s = scratchStride(w);
    if (static_cast<size_t>(bottom - top + 3) * static_cast<size_t>(s) > kTileScratch) return false;
    if (!stageIn(q, mv, top, bottom, from, to, scratch, s)) return false;
    DiagonalWalk(scratch, s, 1, bottom - top + 1, 1, w - 2).run();
    stageOut(q, mv, top, bottom, from, to, scratch, s);
    return true;
}

}  // namespace kv

#else

namespace kv {

bool filterTileWide(uint32_t*, int32_t, int32_t, int32_t, int32_t, int32_t, uint32_t*) {
    return false;
}

}  // namespace kv

#endif
