#include "tools/voxel/bitmap_file.h"

#include <QImage>
#include <QImageReader>

#include "tools/common/tool_error.h"

namespace gen {

namespace {

[[noreturn]] void unreadable(const std::string& path, const QImageReader& reader) {
    throw ToolError("Cannot read the bitmap '" + path +
                    "': " + reader.errorString().toStdString());
}

bool tooLarge(QSize size) {
    return static_cast<long long>(size.width()) * size.height() > kMaxPixels;
}

}  // namespace

QImage readBitmap(const std::string& path) {
    QImageReader reader(QString::fromStdString(path), "bmp");
    reader.setDecideFormatFromContent(false);
    if (!reader.canRead()) unreadable(path, reader);
    if (tooLarge(reader.size())) throw ToolError(kBitmapTooLarge);
    QImage picture;
    if (!reader.read(&picture)) unreadable(path, reader);
    if (tooLarge(picture.size())) throw ToolError(kBitmapTooLarge);
    return picture;
}

}  // namespace gen
