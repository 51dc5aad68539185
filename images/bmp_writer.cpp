#include "images/bmp_writer.h"

#include <QImage>

#include "images/save_file.h"

namespace kv {

bool writeBmp24(const std::string& path, const uint32_t* pixels, int w, int h, int stride,
                std::string* error) {
    if (w <= 0 || h <= 0 || stride < w) {
        if (error) *error = "Cannot write '" + path + "': the picture is empty";
        return false;
    }
    // Frame pixels are what a 32-bit picture without alpha holds; the
    // platform writer stores such a picture as 24-bit rows, bottom row
    // first, each padded to 4 bytes. The resolution fields say 72 dots per
    // inch (2835 per metre).
    QImage img(reinterpret_cast<const uchar*>(pixels), w, h, static_cast<qsizetype>(stride) * 4,
               QImage::Format_RGB32);
    img.setDotsPerMeterX(2835);
    img.setDotsPerMeterY(2835);
    const std::string failed = savePicture(img, "BMP", path);
    if (error) *error = failed;
    return failed.empty();
}

}  // namespace kv
