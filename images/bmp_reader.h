#pragma once
#include <string>

#include "images/picture_rows.h"

namespace kv {

// Reads a Windows bitmap file of any variant the platform's image reader
// accepts, with its colours exactly as stored. The file's headers are
// checked first (see checkBmp), so truncated, empty, negative-sized and
// oversized pictures fail before anything is decoded.
Decode readBmp(const std::string& fn, PictureRowsPtr& out);

}  // namespace kv
