#pragma once
#include <cstdint>
#include <vector>

#include "images/picture_rows.h"

namespace kv {

// A run-length coded bitmap (8 or 4 bits a pixel, bottom row first) whose
// header claims far more pixels than its coded stream holds: more than
// pixelsPerByte for every byte of the stream. It is kept as the stream and where
// each row's runs begin; a row is made from its runs when asked for, and
// its box sums (see ResampleSource) come from the runs, so resampling such
// a picture costs what its stream and the result hold, not the pixels
// its header claims. Pixels the stream skips are colour 0, indices past
// the palette black, as the platform reader gives them.
//
// Answers null, leaving bytes alone, for every other bitmap, and for a
// stream whose reading is not plain: a run past the end of its row, or a
// move past the end of its row or the last row (which the platform reader
// cuts short in a way of its own), or an info header other than the
// 40-byte one, or headers the platform reader refuses. The bytes must have passed checkBmp and
// asPlainInfoHeader; on success they are taken over.
PictureRowsPtr sparseRunRows(std::vector<unsigned char>& bytes, uint64_t pixelsPerByte = 64);

}  // namespace kv
