#include "models/texture_colour.h"

#include <assimp/scene.h>

#include <QImage>
#include <QString>
#include <cstdint>
#include <filesystem>

namespace kv::model {

namespace {

// Pictures are looked at in a small copy: the mean barely changes.
constexpr int kSample = 64;

std::optional<uint32_t> meanOf(const QImage& picture) {
    if (picture.isNull()) return std::nullopt;
    const QImage small =
        picture.scaled(kSample, kSample, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
            .convertToFormat(QImage::Format_RGB32);
    double r = 0, g = 0, b = 0;
    const double n = double(small.width()) * small.height();
    for (int y = 0; y < small.height(); ++y)
        for (int x = 0; x < small.width(); ++x) {
            const QRgb c = small.pixel(x, y);
            r += qRed(c);
            g += qGreen(c);
            b += qBlue(c);
        }
    const auto channel = [&](double sum) { return static_cast<uint32_t>(sum / n + 0.5) & 255u; };
    return channel(r) << 16 | channel(g) << 8 | channel(b);
}

QImage embeddedPicture(const aiTexture& t) {
    if (t.mHeight == 0)  // a compressed picture file of mWidth bytes
        return QImage::fromData(reinterpret_cast<const uchar*>(t.pcData),
                                static_cast<int>(t.mWidth));
    if (uint64_t{t.mWidth} * t.mHeight > (uint64_t{1} << 26)) return {};
    QImage picture(static_cast<int>(t.mWidth), static_cast<int>(t.mHeight), QImage::Format_RGB32);
    if (picture.isNull()) return picture;
    for (unsigned y = 0; y < t.mHeight; ++y)
        for (unsigned x = 0; x < t.mWidth; ++x) {
            const aiTexel& c = t.pcData[size_t{y} * t.mWidth + x];
            picture.setPixel(int(x), int(y), qRgb(c.r, c.g, c.b));
        }
    return picture;
}

}  // namespace

std::optional<uint32_t> textureMeanColour(const aiScene& scene, const std::string& modelPath,
                                          const std::string& textureName) {
    if (const aiTexture* t = scene.GetEmbeddedTexture(textureName.c_str()))
        return meanOf(embeddedPicture(*t));
    std::string name = textureName;
    for (char& ch : name)
        if (ch == '\\') ch = '/';
    const std::filesystem::path beside = std::filesystem::path(modelPath).parent_path() / name;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(beside, ec)) return std::nullopt;
    return meanOf(QImage(QString::fromStdString(beside.string())));
}

}  // namespace kv::model
