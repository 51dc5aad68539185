#pragma once
#include <cstdint>
#include <string>

namespace kv {

// Writes a w x h picture of frame pixels 0x00RRGGBB (row 0 at the top,
// `stride` pixels from one row to the next) as a 24-bit BMP file, which keeps
// every frame colour: a 40-byte info header, 2835 pixels per metre, rows
// bottom-up. The file is written as savePicture does (complete or not at
// all, regular files only). Answers an empty text on success, else why it
// could not be written.
std::string saveBmp24(const std::string& path, const uint32_t* pixels, int w, int h, int stride);

// As above, answering whether it was written, with the reason worded by
// writeFailure in error when given.
bool writeBmp24(const std::string& path, const uint32_t* pixels, int w, int h, int stride,
                std::string* error = nullptr);

}  // namespace kv
