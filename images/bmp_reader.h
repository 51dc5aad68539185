#pragma once
#include <string>

#include "images/picture_rows.h"

namespace kv {

// Reads a Windows bitmap file of any variant the platform's image reader
// accepts, and those with the 52- and 56-byte info headers, with its colours
// exactly as stored. Only a regular file is read, and its headers are
// checked first (see checkBmp), so truncated, empty, negative-sized and
// inconsistent files fail before anything is decoded, and so do pictures of
// more than maxPixels pixels (TooLarge). On a failure, error (when given)
// says why in a few words.
Decode readBmp(const std::string& fn, PictureRowsPtr& out, int64_t maxPixels = kMaxPicturePixels,
               std::string* error = nullptr);

}  // namespace kv
