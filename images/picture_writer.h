#pragma once
#include <cstdint>
#include <string>

namespace kv {

// Writes a w x h picture of frame pixels 0x00RRGGBB (row 0 at the top,
// `stride` pixels from one row to the next): a PNG file for a name ending
// in ".png" (any case), else a 24-bit BMP (a 40-byte info header, 2835
// pixels per metre, rows bottom-up). Either keeps every frame colour, and
// the same pixels always give the same bytes. The picture is encoded in
// memory and only then written by replaceFileAtomically: complete or not
// at all, every step checked (a full disk included), regular files only,
// links written through. Answers an empty text when it was written, else
// why not ("the picture is empty", "Not a regular file", "Is a directory",
// "No such file or directory", ...).
std::string writeFramePicture(const std::string& path, const uint32_t* pixels, int w, int h,
                              int stride);

// The 24-bit BMP of writeFramePicture whatever the name, answering whether
// it was written, with the reason worded by writeFailure in error when
// given.
bool writeBmp24(const std::string& path, const uint32_t* pixels, int w, int h, int stride,
                std::string* error = nullptr);

}  // namespace kv
