#include "images/bmp_reader.h"

#include <QImage>
#include <QImageReader>
#include <mutex>
#include <vector>

#include "images/bmp_check.h"
#include "images/bmp_into_block.h"
#include "images/regular_file.h"
#include "images/swapcolor.h"

namespace kv {

namespace {

// The decoded bitmap: 32-bit pixels 0xAARRGGBB, or colour indices with
// their table. A 32-bit picture lends its own pixel block as the loaded
// picture's, turned into platform colours in place row by row, so loading
// it keeps no second full-size copy.
class QImageRows : public PictureRows {
public:
    explicit QImageRows(QImage img)
        : PictureRows(img.width(), img.height()), img_(std::make_shared<QImage>(std::move(img))) {
        if (img_->format() == QImage::Format_Indexed8) colours_ = img_->colorTable();
    }
    void row(int32_t j, uint32_t* out) const override {
        const uchar* line = img_->constScanLine(j);
        if (!colours_.isEmpty()) {
            for (int32_t i = 0; i < W; ++i) out[i] = swapcolor(colourAt(line[i]));
            return;
        }
        const auto* in = reinterpret_cast<const QRgb*>(line);
        for (int32_t i = 0; i < W; ++i) out[i] = swapcolor(in[i]);
    }
    std::shared_ptr<uint32_t[]> ownBlock() override {
        if (!colours_.isEmpty()) return {};
        return std::shared_ptr<uint32_t[]>(img_, reinterpret_cast<uint32_t*>(img_->bits()));
    }

private:
    QRgb colourAt(uchar index) const { return index < colours_.size() ? colours_[index] : 0; }

    std::shared_ptr<QImage> img_;
    QList<QRgb> colours_;
};

// The platform reader has its own allocation limit, lower than ours; the
// size is checked here before it is called, so its limit is lifted.
void liftReaderLimit() {
    static std::once_flag once;
    std::call_once(once, [] { QImageReader::setAllocationLimit(0); });
}

Decode readChecked(const std::string& fn, std::vector<unsigned char>& bytes, int64_t maxPixels,
                   std::string* error) {
    const FilePtr f = openRegularFile(fn, error);
    if (!f) return Decode::Failed;
    uint64_t needed = 0;
    Decode d = readFileBytes(f.get(), bytes, 54) ? checkBmpHeader(bytes, needed, maxPixels)
                                                 : Decode::Failed;
    if (d == Decode::Ok && !readFileBytes(f.get(), bytes, needed)) d = Decode::Failed;
    if (d == Decode::Ok) d = checkBmp(bytes, maxPixels);
    if (d == Decode::Failed && error) *error = "not a bitmap, or one cut short or inconsistent";
    return d;
}

// The decoded picture in one of the formats QImageRows reads, for the
// pictures decodeIntoBlock leaves alone.
QImage decodeChecked(std::vector<unsigned char>& bytes) {
    QImage img = QImage::fromData(bytes.data(), static_cast<int>(bytes.size()), "BMP");
    bytes = {};
    if (img.isNull()) return img;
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

Decode readBmp(const std::string& fn, PictureRowsPtr& out, int64_t maxPixels, std::string* error) {
    std::vector<unsigned char> bytes;
    const Decode d = readChecked(fn, bytes, maxPixels, error);
    if (d != Decode::Ok) return d;
    asPlainInfoHeader(bytes);
    liftReaderLimit();
    if ((out = decodeIntoBlock(bytes))) return Decode::Ok;
    QImage img = decodeChecked(bytes);
    if (img.isNull() || img.width() <= 0 || img.height() <= 0) {
        if (error) *error = "the bitmap's pixels cannot be decoded";
        return Decode::Failed;
    }
    out = std::make_unique<QImageRows>(std::move(img));
    return Decode::Ok;
}

}  // namespace kv
