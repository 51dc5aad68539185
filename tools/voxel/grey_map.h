#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "images/picture_rows.h"

namespace gen {

// Grey levels 0..255 of a W x H picture, one more column and one more row
// than the picture: column W repeats column W - 1 and row H repeats row
// H - 1, so every cell has four corners.
struct GreyMap {
    int W = 0, H = 0;
    std::vector<uint8_t> g;  // (W + 1) x (H + 1), row by row

    int at(int x, int y) const { return g[static_cast<size_t>(y) * (W + 1) + x]; }
    uint8_t& at(int x, int y) { return g[static_cast<size_t>(y) * (W + 1) + x]; }
};

// The grey of one colour: the mean of red, green and blue, rounded (the
// sum is an integer, so no halves occur).
inline int greyOfSum(int sum) { return (sum + 1) / 3; }
inline int greyOf(int r, int gr, int b) { return greyOfSum(r + gr + b); }

// red + green + blue of a platform colour 0x00BBGGRR.
inline int channelSum(uint32_t c) {
    return static_cast<int>((c & 255) + ((c >> 8) & 255) + ((c >> 16) & 255));
}

// A W x H map of grey 0 with its extra column and row.
GreyMap blankGreyMap(int W, int H);

// Fills the extra column and row from the last ones, once the picture's
// greys are in place.
void extendEdges(GreyMap& m);

// The grey map of a decoded picture (platform colours 0x00BBGGRR).
GreyMap greyMapOf(const kv::PictureRows& picture);

}  // namespace gen
