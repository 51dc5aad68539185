#include "images/bmp_writer.h"

#include <QImage>

#include "files/write_failure.h"
#include "images/save_file.h"

namespace kv {

std::string saveBmp24(const std::string& path, const uint32_t* pixels, int w, int h, int stride) {
    if (w <= 0 || h <= 0 || stride < w) return "the picture is empty";
    // Frame pixels are what a 32-bit picture without alpha holds; the
    // platform writer stores such a picture as 24-bit rows, bottom row
    // first, each padded to 4 bytes. The resolution fields say 72 dots per
    // inch (2835 per metre).
    QImage img(reinterpret_cast<const uchar*>(pixels), w, h, static_cast<qsizetype>(stride) * 4,
               QImage::Format_RGB32);
    img.setDotsPerMeterX(2835);
    img.setDotsPerMeterY(2835);
    return savePicture(img, "BMP", path);
}

bool writeBmp24(const std::string& path, const uint32_t* pixels, int w, int h, int stride,
                std::string* error) {
    const std::string why = saveBmp24(path, pixels, w, h, stride);
    if (error) *error = why.empty() ? why : writeFailure(path, why);
    return why.empty();
}

}  // namespace kv
