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
};

// The grey of one colour: the mean of red, green and blue, rounded.
inline int greyOf(int r, int gr, int b) { return (r + gr + b + 1) / 3; }

// The grey map of a decoded picture (platform colours 0x00BBGGRR).
GreyMap greyMapOf(const kv::PictureRows& picture);

}  // namespace gen
