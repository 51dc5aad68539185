/*
 * Reads a bitmap through the viewer's reader and turns its result codes into ToolError messages.
 * The refuse and cannot functions do not return, so readBitmap reaches its return only with a
 * decoded picture.
 */
#include "tools/voxel/bitmap_file.h"

#include "images/bmp_reader.h"
#include "tools/common/tool_error.h"

namespace gen {

void refuseTooLarge(int64_t maxPixels) {
    if (maxPixels == kMaxPixels) throw ToolError(kBitmapTooLarge);
    // Whole megapixels, rounded down: a limit of 67108864 pixels is reported as 64.
    throw ToolError("The input picture is too large, at most " +
                    std::to_string(maxPixels / (1024 * 1024)) +
                    " megapixels are read, even to fit.");
}

void cannotReadPicture(const std::string& path, const std::string& why) {
    throw ToolError("Cannot read the bitmap '" + path + "': " + why);
}

void cannotDecodePicture(const std::string& path, const std::string& why) {
    throw ToolError("Cannot read the picture '" + path + "': " + why);
}

kv::PictureRowsPtr readBitmap(const std::string& path, int64_t maxPixels) {
    kv::PictureRowsPtr picture;
    std::string why;
    const kv::Decode d = kv::readBmp(path, picture, maxPixels, &why);
    if (d == kv::Decode::TooLarge) refuseTooLarge(maxPixels);
    if (d != kv::Decode::Ok) cannotReadPicture(path, why);
    return picture;
}

}  // namespace gen
