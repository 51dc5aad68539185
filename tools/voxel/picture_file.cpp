/*
 * Chooses the reader for an input picture by its first two bytes and sets the pixel limit that
 * reader must keep.
 */
#include "tools/voxel/picture_file.h"

#include <unistd.h>

#include "files/regular_file.h"
#include "tools/voxel/bitmap_file.h"
#include "tools/voxel/qt_picture_file.h"

namespace gen {

namespace {

// Looks at the first two bytes without moving the file's position.
bool bitmapSignature(std::FILE* f) {
    char signature[2] = {};
    // pread leaves the position at the start, where the next reader expects it. A file shorter
    // than two bytes is no bitmap.
    return ::pread(::fileno(f), signature, 2, 0) == 2 && signature[0] == 'B' && signature[1] == 'M';
}

}  // namespace

bool startsAsBitmap(const std::string& path) {
    const kv::FilePtr f = kv::openRegularFile(path);
    return f && bitmapSignature(f.get());
}

kv::PictureRowsPtr readPicture(const std::string& path, bool fit) {
    std::string why;
    const kv::FilePtr f = kv::openRegularFile(path, &why);
    if (!f) cannotReadPicture(path, why);
    const int64_t maxPixels = fit ? kv::kMaxPicturePixels : kMaxPixels;
    // readBitmap takes the path, while the Qt reader is given the file already open.
    if (bitmapSignature(f.get())) return readBitmap(path, maxPixels);
    return readQtPicture(f.get(), path, maxPixels);
}

}  // namespace gen
