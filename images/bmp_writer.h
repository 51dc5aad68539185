#pragma once
#include <cstdint>
#include <string>

namespace kv {

// Writes a w x h picture of frame pixels 0x00RRGGBB (row 0 at the top,
// `stride` pixels from one row to the next) as a 24-bit BMP file, which keeps
// every frame colour. The file is written beside its target and renamed
// into place when complete. Answers false when it cannot be written.
bool writeBmp24(const std::string& path, const uint32_t* pixels, int w, int h, int stride);

}  // namespace kv
