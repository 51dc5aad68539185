#pragma once
#include <QImage>
#include <memory>

#include "images/picture_rows.h"

namespace kv {

// A picture decoded by QImage, read row by row as platform colours: 32-bit
// pixels 0xAARRGGBB (their alpha dropped), or colour indices with their
// table. A 32-bit picture lends its own pixel block as the loaded picture's,
// turned into platform colours in place row by row, so loading it keeps no
// second full-size copy. Other formats are converted to one of these first.
class QImageRows : public PictureRows {
public:
    explicit QImageRows(QImage img);
    void row(int32_t j, uint32_t* out) const override;
    std::shared_ptr<uint32_t[]> ownBlock() override;

private:
    QRgb colourAt(uchar index) const { return index < colours_.size() ? colours_[index] : 0; }

    std::shared_ptr<QImage> img_;
    QList<QRgb> colours_;
};

}  // namespace kv
