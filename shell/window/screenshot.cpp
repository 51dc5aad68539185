/*
 * Saves the shown frame by copying it into a w x h buffer, cropped or padded with black, which
 * then goes to the picture writer. Its rows are read as 32-bit words, so the image must have a
 * 32-bit format.
 */
#include "shell/window/screenshot.h"

#include <QFile>
#include <vector>

#include "images/picture_writer.h"

namespace kv {

QString screenshotName(std::minstd_rand& random) {
    QString digits;
    for (int i = 0; i < 4; ++i) digits += QChar('0' + static_cast<int>(random() % 10));
    return "korvanE_" + digits + ".bmp";
}

namespace {

// Frame pixels 0x00RRGGBB of the shown frame, row 0 at the top.
std::vector<uint32_t> framePixels(const QImage& shown, int w, int h,
                                  const std::function<void(int)>& progress) {
    // Widened before multiplying, as 50000 x 50000 would overflow an int.
    std::vector<uint32_t> px(static_cast<size_t>(w) * h, 0);
    const int cw = std::min(w, shown.width()), ch = std::min(h, shown.height());
    for (int j = 0; j < h; ++j) {
        if (j < ch) {
            const auto* src = reinterpret_cast<const uint32_t*>(shown.constScanLine(j));
            for (int i = 0; i < cw; ++i) px[static_cast<size_t>(j) * w + i] = src[i] & 0xFFFFFF;
        }
        // With h = 100 the calls are 0, 32, 64 and 96: the last stays below h.
        if (j % 32 == 0) progress(j);
    }
    return px;
}

}  // namespace

bool saveScreenshot(const QImage& shown, int w, int h, const QString& path,
                    const std::function<void(int)>& progress) {
    if (w <= 0 || h <= 0 || path.isEmpty()) return false;
    const std::vector<uint32_t> px = framePixels(shown, w, h, progress);
    // The writer answers with an empty value on success.
    return writeFramePicture(QFile::encodeName(path).toStdString(), px.data(), w, h, w).empty();
}

}  // namespace kv
