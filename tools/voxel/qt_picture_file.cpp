#include "tools/voxel/qt_picture_file.h"

#include <QFile>
#include <QImageReader>

#include "images/qimage_rows.h"
#include "tools/voxel/bitmap_file.h"
#include "tools/voxel/picture_damage.h"

namespace gen {

namespace {

// What the reader may allocate for one picture, in megabytes: the largest
// picture read at 8 bytes a pixel, the widest pixels the readers make of
// ordinary pictures (16 bits a channel). Qt's own default, 128 MB, would
// refuse a picture of 32-bit pixels above 32 megapixels.
constexpr int kAllocationLimitMb = static_cast<int>(kv::kMaxPicturePixels * 8 / (1024 * 1024));

void checkSize(const QSize& size, const std::string& path, int64_t maxPixels) {
    if (!size.isValid() || size.isEmpty()) cannotDecodePicture(path, "its size cannot be read");
    if (int64_t{size.width()} * size.height() > maxPixels) refuseTooLarge(maxPixels);
}

}  // namespace

kv::PictureRowsPtr readQtPicture(std::FILE* f, const std::string& path, int64_t maxPixels) {
    refuseDamagedPicture(f, path, maxPixels);
    QFile file;
    if (!file.open(f, QIODevice::ReadOnly))
        cannotReadPicture(path, file.errorString().toStdString());
    QImageReader::setAllocationLimit(kAllocationLimitMb);
    QImageReader reader(&file);
    reader.setAutoTransform(true);
    if (!reader.canRead())
        cannotReadPicture(path,
                          "not a picture of a type that can be read (BMP, PNG, JPEG, GIF, ...)");
    checkSize(reader.size(), path, maxPixels);
    QImage img = reader.read();
    if (img.isNull())
        cannotDecodePicture(path,
                            "the picture cannot be decoded: " + reader.errorString().toStdString());
    checkSize(img.size(), path, maxPixels);
    return std::make_unique<kv::QImageRows>(img.convertToFormat(QImage::Format_ARGB32));
}

}  // namespace gen
