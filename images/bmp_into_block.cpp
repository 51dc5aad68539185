#include "images/bmp_into_block.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <cstring>

#include "images/swapcolor.h"

namespace kv {

namespace {

// Rows of a picture decoded into its own block: pixels 0xAARRGGBB in place,
// or colour indices further on in the block. Rows must be asked for top to
// bottom, once each, into their own place in the block (see transfer).
class BlockRows : public PictureRows {
public:
    BlockRows(int32_t w, int32_t h, std::shared_ptr<uint32_t[]> block, const uchar* indices,
              qsizetype bpl, QList<QRgb> colours)
        : PictureRows(w, h),
          block_(std::move(block)),
          indices_(indices),
          bpl_(bpl),
          colours_(std::move(colours)) {}
    void row(int32_t j, uint32_t* out) const override {
        if (!indices_) {
            const uint32_t* in = block_.get() + static_cast<size_t>(j) * static_cast<size_t>(W);
            for (int32_t i = 0; i < W; ++i) out[i] = swapcolor(in[i]);
            return;
        }
        const uchar* in = indices_ + j * bpl_;
        for (int32_t i = 0; i < W; ++i)
            out[i] = swapcolor(in[i] < colours_.size() ? colours_[in[i]] : 0u);
    }
    std::shared_ptr<uint32_t[]> ownBlock() override { return block_; }

private:
    std::shared_ptr<uint32_t[]> block_;
    const uchar* indices_;  // null for 32-bit pixels
    qsizetype bpl_;
    QList<QRgb> colours_;
};

// The image the reader is to fill: 32-bit over the whole block, or 8-bit
// indices over its last bytes.
QImage targetIn(uint32_t* block, int w, int h, QImage::Format format) {
    if (format != QImage::Format_Indexed8)
        return QImage(reinterpret_cast<uchar*>(block), w, h, w * 4, format);
    const qsizetype bpl = (w + 3) / 4 * 4;
    uchar* end = reinterpret_cast<uchar*>(block + static_cast<size_t>(w) * static_cast<size_t>(h));
    return QImage(end - bpl * h, w, h, bpl, format);
}

}  // namespace

PictureRowsPtr decodeIntoBlock(const std::vector<unsigned char>& bytes) {
    QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    QImageReader reader(&buffer, "BMP");
    const QSize size = reader.size();
    const QImage::Format format = reader.imageFormat();
    const bool known = format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
                       format == QImage::Format_Indexed8;
    if (!known || size.width() <= 0 || size.height() <= 0) return nullptr;
    const size_t n = static_cast<size_t>(size.width()) * static_cast<size_t>(size.height());
    std::shared_ptr<uint32_t[]> block(new uint32_t[n]);
    QImage target = targetIn(block.get(), size.width(), size.height(), format);
    // Pixels a compressed stream skips stay index 0, as in a new picture.
    std::memset(target.bits(), 0, static_cast<size_t>(target.sizeInBytes()));
    const uchar* lent = target.constBits();
    if (!reader.read(&target) || target.constBits() != lent || target.format() != format ||
        target.size() != size)
        return nullptr;
    const bool indexed = format == QImage::Format_Indexed8;
    return std::make_unique<BlockRows>(size.width(), size.height(), std::move(block),
                                       indexed ? lent : nullptr, target.bytesPerLine(),
                                       indexed ? target.colorTable() : QList<QRgb>());
}

}  // namespace kv
