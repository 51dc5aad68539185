#include "tools/voxel/bitmap_file.h"

#include "images/bmp_reader.h"
#include "tools/common/tool_error.h"

namespace gen {

kv::PictureRowsPtr readBitmap(const std::string& path) {
    kv::PictureRowsPtr picture;
    std::string why;
    const kv::Decode d = kv::readBmp(path, picture, kMaxPixels, &why);
    if (d == kv::Decode::TooLarge) throw ToolError(kBitmapTooLarge);
    if (d != kv::Decode::Ok) throw ToolError("Cannot read the bitmap '" + path + "': " + why);
    return picture;
}

}  // namespace gen
