#pragma once
#include <string>

#include "images/picture_rows.h"

namespace gen {

inline constexpr const char* kBitmapTooLarge =
    "The input bitmap is too large! (try 64x64 bitmap for example)";
inline constexpr long long kMaxPixels = 10000;

// Reads a Windows bitmap file with the viewer's own bitmap reader, so both
// programs accept and refuse the same files. Refuses, before decoding the
// pixels, a picture of more than kMaxPixels pixels with kBitmapTooLarge; a
// missing file, one that is no regular file, no bitmap, or a bitmap cut
// short or inconsistent with a message naming it. Throws ToolError.
kv::PictureRowsPtr readBitmap(const std::string& path);

}  // namespace gen
