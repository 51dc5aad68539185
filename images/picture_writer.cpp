#include "images/picture_writer.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>
#include <algorithm>
#include <cctype>

#include "files/atomic_file.h"
#include "files/write_failure.h"

namespace kv {

namespace {

bool endsWithPng(const std::string& path) {
    static const std::string kPng = ".png";
    if (path.size() < kPng.size()) return false;
    return std::equal(
        kPng.begin(), kPng.end(), path.end() - static_cast<std::ptrdiff_t>(kPng.size()),
        [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

// Encodes img in `format` ("BMP", "PNG") into memory, then writes the bytes
// as one file, complete or not at all; why it failed, or an empty text.
std::string saveEncoded(const QImage& img, const char* format, const std::string& path) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!QImageWriter(&buffer, format).write(img)) return "the contents could not be made";
    buffer.close();
    return replaceFileAtomically(path, bytes.constData(), static_cast<size_t>(bytes.size()));
}

// Frame pixels are what a 32-bit picture without alpha holds: the top byte
// is not read. The BMP writer stores such a picture as 24-bit rows, bottom
// row first, each padded to 4 bytes; its resolution fields say 72 dots per
// inch (2835 per metre). The PNG keeps
// QImage's own default resolution.
std::string saveFrame(const std::string& path, const uint32_t* pixels, int w, int h, int stride,
                      bool png) {
    if (w <= 0 || h <= 0 || stride < w) return "the picture is empty";
    QImage img(reinterpret_cast<const uchar*>(pixels), w, h, static_cast<qsizetype>(stride) * 4,
               QImage::Format_RGB32);
    if (png) return saveEncoded(img, "PNG", path);
    img.setDotsPerMeterX(2835);
    img.setDotsPerMeterY(2835);
    return saveEncoded(img, "BMP", path);
}

}  // namespace

std::string writeFramePicture(const std::string& path, const uint32_t* pixels, int w, int h,
                              int stride) {
    return saveFrame(path, pixels, w, h, stride, endsWithPng(path));
}

bool writeBmp24(const std::string& path, const uint32_t* pixels, int w, int h, int stride,
                std::string* error) {
    const std::string why = saveFrame(path, pixels, w, h, stride, false);
    if (error) *error = why.empty() ? why : writeFailure(path, why);
    return why.empty();
}

}  // namespace kv
