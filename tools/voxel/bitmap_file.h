#pragma once
#include <cstdint>
#include <string>

#include "images/picture_rows.h"

namespace gen {

inline constexpr const char* kBitmapTooLarge =
    "The input bitmap is too large! (try 64x64 bitmap for example)";
inline constexpr int64_t kMaxPixels = 10000;

// Refuses a picture of more than maxPixels pixels: kBitmapTooLarge for
// kMaxPixels, else "The input picture is too large, at most N megapixels
// are read, even to fit."
[[noreturn]] void refuseTooLarge(int64_t maxPixels);

// Refuses a picture file that cannot be read, naming it and saying why:
// "Cannot read the bitmap" for a bitmap and for a file of no type known.
[[noreturn]] void cannotReadPicture(const std::string& path, const std::string& why);

// The same for a picture of another type (PNG, JPEG, GIF, ...): "Cannot
// read the picture".
[[noreturn]] void cannotDecodePicture(const std::string& path, const std::string& why);

// Reads a Windows bitmap file with the viewer's own bitmap reader, so both
// programs accept and refuse the same files. Refuses, before decoding the
// pixels, a picture of more than maxPixels pixels (refuseTooLarge); a
// missing file, one that is no regular file, no bitmap, or a bitmap cut
// short or inconsistent with a message naming it. Throws ToolError.
kv::PictureRowsPtr readBitmap(const std::string& path, int64_t maxPixels = kMaxPixels);

}  // namespace gen
