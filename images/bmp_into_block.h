#pragma once
#include <vector>

#include "images/picture_rows.h"

namespace kv {

// Decodes a checked bitmap file (bytes) straight into the pixel block the
// loaded picture will keep, so that loading holds no second full-size copy:
// 32-bit pictures are decoded into the block and turned into platform
// colours in place; indexed ones are decoded as one byte a pixel into the
// tail of the block and expanded forwards, row by row, each row ahead of
// the indices it overwrites. Answers null where the platform reader does not
// decode into the block given to it (1-bit pictures, for one); the caller
// then decodes the usual way.
PictureRowsPtr decodeIntoBlock(const std::vector<unsigned char>& bytes);

}  // namespace kv
