/*
 * Brings a QImage to 32-bit or indexed form once, on construction, then passes each pixel through
 * swapcolor as rows are read. An empty colours_ sends both row() and ownBlock() down the 32-bit
 * path.
 */
#include "images/qimage_rows.h"

#include "images/swapcolor.h"

namespace kv {

namespace {

QImage readableFormat(QImage img) {
    switch (img.format()) {
        case QImage::Format_RGB32:
        case QImage::Format_ARGB32:
        case QImage::Format_Indexed8:
            return img;
        case QImage::Format_Mono:
        case QImage::Format_MonoLSB:
            return img.convertToFormat(QImage::Format_Indexed8);
        default:
            return img.convertToFormat(QImage::Format_ARGB32);
    }
}

}  // namespace

QImageRows::QImageRows(QImage img)
    : PictureRows(img.width(), img.height()),
      img_(std::make_shared<QImage>(readableFormat(std::move(img)))) {
    if (img_->format() == QImage::Format_Indexed8) colours_ = img_->colorTable();
}

void QImageRows::row(int32_t j, uint32_t* out) const {
    const uchar* line = img_->constScanLine(j);
    if (!colours_.isEmpty()) {
        for (int32_t i = 0; i < W; ++i) out[i] = swapcolor(colourAt(line[i]));
        return;
    }
    const auto* in = reinterpret_cast<const QRgb*>(line);
    // Each pixel is read before its own place is written, so out may be this very line.
    for (int32_t i = 0; i < W; ++i) out[i] = swapcolor(in[i]);
}

std::shared_ptr<uint32_t[]> QImageRows::ownBlock() {
    if (!colours_.isEmpty()) return {};
    // bits() detaches from other QImages sharing the pixels, so in-place writes stay private. The
    // returned pointer shares ownership of img_, keeping the pixels alive after this object.
    return std::shared_ptr<uint32_t[]>(img_, reinterpret_cast<uint32_t*>(img_->bits()));
}

}  // namespace kv
