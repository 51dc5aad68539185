#include "images/picture_writer.h"

#include <QImage>
#include <algorithm>
#include <cctype>

#include "images/bmp_writer.h"
#include "images/save_file.h"

namespace kv {

namespace {

bool endsWithPng(const std::string& path) {
    static const std::string kPng = ".png";
    if (path.size() < kPng.size()) return false;
    return std::equal(
        kPng.begin(), kPng.end(), path.end() - static_cast<std::ptrdiff_t>(kPng.size()),
        [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

std::string writePng(const std::string& path, const uint32_t* pixels, int w, int h, int stride) {
    // The top byte of a frame pixel is not read: the PNG has no alpha.
    const QImage img(reinterpret_cast<const uchar*>(pixels), w, h,
                     static_cast<qsizetype>(stride) * 4, QImage::Format_RGB32);
    return savePicture(img, "PNG", path);
}

}  // namespace

std::string writeFramePicture(const std::string& path, const uint32_t* pixels, int w, int h,
                              int stride) {
    if (w <= 0 || h <= 0 || stride < w) return "the picture is empty";
    return endsWithPng(path) ? writePng(path, pixels, w, h, stride)
                             : saveBmp24(path, pixels, w, h, stride);
}

}  // namespace kv
