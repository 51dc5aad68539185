#include "images/bmp_reader.h"

#include <QImage>
#include <QImageReader>
#include <cstdio>
#include <mutex>
#include <vector>

#include "images/bmp_check.h"
#include "images/swapcolor.h"

namespace kv {

namespace {

// The bitmap as 32-bit QImage pixels 0xAARRGGBB; the alpha byte is dropped.
class QImageRows : public PictureRows {
public:
    explicit QImageRows(QImage img) : PictureRows(img.width(), img.height()), img_(std::move(img)) {}
    void row(int32_t j, uint32_t* out) const override {
        const auto* in = reinterpret_cast<const QRgb*>(img_.constScanLine(j));
        for (int32_t i = 0; i < W; ++i) out[i] = swapcolor(in[i]);
    }

private:
    QImage img_;
};

// The platform reader has its own allocation limit, lower than ours; the
// size is checked here before it is called, so its limit is lifted.
void liftReaderLimit() {
    static std::once_flag once;
    std::call_once(once, [] { QImageReader::setAllocationLimit(0); });
}

Decode readChecked(const std::string& fn, std::vector<unsigned char>& bytes) {
    std::FILE* f = std::fopen(fn.c_str(), "rb");
    if (!f) return Decode::Failed;
    uint64_t needed = 0;
    Decode d = readFileBytes(f, bytes, 54) ? checkBmpHeader(bytes, needed) : Decode::Failed;
    if (d == Decode::Ok && !readFileBytes(f, bytes, needed)) d = Decode::Failed;
    std::fclose(f);
    return d == Decode::Ok ? checkBmp(bytes) : d;
}

}  // namespace

Decode readBmp(const std::string& fn, PictureRowsPtr& out) {
    QImage img;
    {
        std::vector<unsigned char> bytes;
        const Decode d = readChecked(fn, bytes);
        if (d != Decode::Ok) return d;
        liftReaderLimit();
        img = QImage::fromData(bytes.data(), static_cast<int>(bytes.size()), "BMP");
    }
    if (img.isNull() || img.width() <= 0 || img.height() <= 0) return Decode::Failed;
    if (img.format() != QImage::Format_RGB32 && img.format() != QImage::Format_ARGB32)
        img = img.convertToFormat(QImage::Format_ARGB32);
    if (img.isNull()) return Decode::Failed;
    out = std::make_unique<QImageRows>(std::move(img));
    return Decode::Ok;
}

}  // namespace kv
