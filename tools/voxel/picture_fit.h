#pragma once
#include <cstdint>

#include "images/picture_rows.h"
#include "tools/voxel/grey_map.h"

namespace gen {

struct CellGrid {
    int W = 0, H = 0;
};

// The size a W x H picture is shrunk to so that it holds at most maxCells
// cells, keeps its aspect and its grid's corners fit their fields in the
// scene (gridFits): the longer side L is the largest for which L times the
// shorter side, round(L x short / long) halves up and at least 1, stays
// within maxCells and the grid fits. A picture already within maxCells
// keeps its size. 640 x 480 gives 115 x 86 for 10000 cells; 100000 x 1
// gives 4998 x 1, the widest grid whose x fit their fields.
CellGrid fitSize(int W, int H, int64_t maxCells);

// The grey map of the picture shrunk to size by area averaging: a cell's
// grey is the mean of red + green + blue over the part of the picture it
// covers (pixels cut by its edges counted by the share of them inside),
// divided by 3 and rounded to the nearest integer, halves up. Worked in
// integers, so the result is exact. size is at most the picture's size.
GreyMap shrunkGreyMap(const kv::PictureRows& picture, CellGrid size);

// The grey map of the picture, shrunk to fitSize(W, H, maxCells) when it
// has more than maxCells pixels.
GreyMap fittedGreyMap(const kv::PictureRows& picture, int64_t maxCells);

}  // namespace gen
