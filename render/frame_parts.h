#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/types.h"

namespace kv {

// The options one frame is drawn with, read once when it starts, so every
// part of a frame split among workers draws with the same ones.
struct FrameOptions {
    bool gt, gl, lFastt, zBufferOn, fsaa;
    int32_t mpLight, pcOn;
    double eQuality;
};

// Rows top..bottom of the frame and, for the whole-frame block steps, the
// pixel range [begin, end) of q that goes with them (the last part's range
// runs on to the step's pixel count).
struct FrameRows {
    int32_t top, bottom;
    size_t begin, end;
};

// The background settings one frame is drawn with.
struct BackgroundPlan {
    int32_t method;
    uint32_t solid, top, bottom;
    int32_t placement;
    TRawImage image;
};

// A frame's background of a kind that depends on nothing but these numbers
// (black, a solid colour, a gradient), drawn into the first sz pixels of q.
struct PlainFrame {
    int32_t method;
    uint32_t solid, top, bottom;
    uint16_t mx, my, mv;
    int32_t sz;
    bool operator==(const PlainFrame&) const = default;
};

// Rows top..bottom of the frame; none when top > bottom.
struct RowSpan {
    int32_t top = 0, bottom = -1;
    bool empty() const { return top > bottom; }
};

// Both spans' rows, and the rows between them.
inline RowSpan joined(RowSpan a, RowSpan b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    return {a.top < b.top ? a.top : b.top, a.bottom > b.bottom ? a.bottom : b.bottom};
}

// What q holds after a frame drawn on a PlainFrame background and not
// filtered: that background, but in the rows its polygons may have written.
struct KeptFrame {
    PlainFrame background;
    RowSpan written;
};

// The depth buffer's first n entries, as a frame of this layout uses them.
struct DepthLayout {
    uint16_t mx, my, mv;
    size_t n;
    bool operator==(const DepthLayout&) const = default;
};

// What the depth buffer holds after a frame: the clear value in the
// entries of that layout, but in the rows written.
struct KeptDepths {
    DepthLayout layout;
    RowSpan written;
};

// A polygon's mean depth beside its number, as the depth sort moves them.
struct DepthKey {
    double depth;
    int32_t i;
};

// Per polygon, what projection leaves for the drawing parts: the projected
// corners x1, y1 .. x4, y4, whether all four have a usable projection, the
// rows it may write (beyond the frame's too: a band passes over a polygon
// whose rows miss it), and the brightness of lit polygons.
struct PolygonWork {
    std::vector<std::array<int32_t, 8>> corners =
        std::vector<std::array<int32_t, 8>>(kMaxPolys + 1);
    std::vector<uint8_t> usable = std::vector<uint8_t>(kMaxPolys + 1);
    std::vector<RowSpan> reach = std::vector<RowSpan>(kMaxPolys + 1);
    std::vector<double> lum = std::vector<double>(kMaxPolys + 1);
};

}  // namespace kv
