#pragma once
#include <string>

class QImage;

namespace gen {

inline constexpr const char* kBitmapTooLarge =
    "The input bitmap is too large! (try 64x64 bitmap for example)";
inline constexpr long long kMaxPixels = 10000;

// Reads a Windows bitmap file. Refuses, before decoding the pixels, a
// picture of more than kMaxPixels pixels with kBitmapTooLarge; a missing
// file or one that is not a bitmap with a message naming it. Throws
// ToolError.
QImage readBitmap(const std::string& path);

}  // namespace gen
