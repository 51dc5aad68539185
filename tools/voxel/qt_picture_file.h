#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

#include "images/picture_rows.h"

namespace gen {

// Reads a picture of any type QImageReader knows (PNG, JPEG, GIF, ...)
// from an open regular file f named path. Its size is read from its header
// first, and a picture of more than maxPixels pixels is refused before it
// is decoded (refuseTooLarge); so is one whose size its header does not
// tell. Transparency is ignored: a pixel's grey is that of its colour, as
// in a bitmap. An orientation the file records is applied. Throws
// ToolError naming the file.
kv::PictureRowsPtr readQtPicture(std::FILE* f, const std::string& path, int64_t maxPixels);

}  // namespace gen
