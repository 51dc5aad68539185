#pragma once
#include <cstddef>
#include <cstdint>

#include "base/types.h"

namespace kv {

// The anti-aliasing filter on one block of the frame q (row stride mv):
// rows top..bottom, columns from..to, each pixel's channels becoming
// (up + down + left + right + 2 centre) / 6 rounded, ties to even, with the
// upper and left neighbours already filtered. The block reads the row above
// it (filtered), the row below it and the columns beside it (not yet
// filtered), and writes only its own pixels.

// Row by row, two rows side by side; any block, any pixels (red is
// everything from bit 16 up).
void filterRowsScalar(uint32_t* q, int32_t mv, int32_t top, int32_t bottom, int32_t from,
                      int32_t to);

// The same result, kTileRows rows at a time in vector lanes where the
// machine has them and every pixel the block reads is 0x00RRGGBB; falls
// back to filterRowsScalar otherwise (or when KORVANE_SCALAR=1 is set).
// scratch holds kTileScratch pixels, the vector path's working copy.
void filterBlock(uint32_t* q, int32_t mv, int32_t top, int32_t bottom, int32_t from, int32_t to,
                 uint32_t* scratch);

// Rows the vector path takes at once, and the size of its working copy:
// a tile with the rows above and below it, rows a little wider than the
// frame's.
inline constexpr int32_t kTileRows = 16;
inline constexpr size_t kTileScratch = (kTileRows + 2) * (kMaxW + 2 + 64);

// Whether filterBlock uses the vector path on this machine at all.
bool wideFilterAvailable();

// The vector path for at most kTileRows rows; false (nothing written) when
// a pixel the block reads has bits above red's 8.
bool filterTileWide(uint32_t* q, int32_t mv, int32_t top, int32_t bottom, int32_t from, int32_t to,
                    uint32_t* scratch);

}  // namespace kv
