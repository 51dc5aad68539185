#include "tools/voxel/qt_picture_file.h"

#include <QFile>
#include <QImageReader>

#include "images/qimage_rows.h"
#include "tools/voxel/bitmap_file.h"
#include "tools/voxel/picture_damage.h"

namespace gen {

namespace {

void checkSize(const QSize& size, const std::string& path, int64_t maxPixels) {
    if (!size.isValid() || size.isEmpty()) cannotReadPicture(path, "its size cannot be read");
    if (int64_t{size.width()} * size.height() > maxPixels) refuseTooLarge(maxPixels);
}

}  // namespace

kv::PictureRowsPtr readQtPicture(std::FILE* f, const std::string& path, int64_t maxPixels) {
    refuseDamagedPicture(f, path, maxPixels);
    QFile file;
    if (!file.open(f, QIODevice::ReadOnly))
        cannotReadPicture(path, file.errorString().toStdString());
    QImageReader reader(&file);
    reader.setAutoTransform(true);
    if (!reader.canRead())
        cannotReadPicture(path,
                          "not a picture of a type that can be read (BMP, PNG, JPEG, GIF, ...)");
    checkSize(reader.size(), path, maxPixels);
    QImage img = reader.read();
    if (img.isNull())
        cannotReadPicture(path,
                          "the picture cannot be decoded: " + reader.errorString().toStdString());
    checkSize(img.size(), path, maxPixels);
    return std::make_unique<kv::QImageRows>(img.convertToFormat(QImage::Format_ARGB32));
}

}  // namespace gen
