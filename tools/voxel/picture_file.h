#pragma once
#include <string>

#include "images/picture_rows.h"

namespace gen {

// True when path names a regular file that starts as a Windows bitmap
// ("BM"); false for any other, and for one that cannot be opened.
bool startsAsBitmap(const std::string& path);

// Reads blokkar's input picture. A file that starts as a bitmap is read by
// the viewer's bitmap reader (readBitmap), any other by QImageReader
// (readQtPicture): the type is told by the content, not the name. Refuses
// a picture of more than 10000 pixels with kBitmapTooLarge, or with fit one
// larger than any loader reads (it is to be shrunk afterwards). Throws
// ToolError naming the file when it cannot be read.
kv::PictureRowsPtr readPicture(const std::string& path, bool fit);

}  // namespace gen
