#pragma once
#include <cstdint>
#include <cstdio>
#include <vector>

#include "images/picture_rows.h"

namespace kv {

// What a BMP file's headers promise, checked against the file before
// anything is decoded: a truncated header, palette or pixel block, a zero
// or negative size, an unknown depth or compression all fail here, and so
// do pictures above maxPixels (TooLarge). Compressed (RLE) pixel streams
// are walked to their end-of-picture code.
Decode checkBmp(const std::vector<unsigned char>& bytes, int64_t maxPixels = kMaxPicturePixels);

// The same verdict from the first bytes of the file alone (54 are enough),
// without the palette and pixel checks; on Ok, bytesNeeded is how many
// bytes of the file the picture can use at most.
Decode checkBmpHeader(const std::vector<unsigned char>& prefix, uint64_t& bytesNeeded,
                      int64_t maxPixels = kMaxPicturePixels);

// Rewrites the 52- and 56-byte info headers, whose colour masks stand
// inside the header, as the 40-byte header with the masks after it (and no
// alpha mask), moving the palette and pixels up to match. The bytes must
// have passed checkBmp; other headers are left as they are.
void asPlainInfoHeader(std::vector<unsigned char>& bytes);

// Appends bytes from f until bytes holds upTo of them or the file ends;
// false on a read error.
bool readFileBytes(std::FILE* f, std::vector<unsigned char>& bytes, uint64_t upTo);

}  // namespace kv
