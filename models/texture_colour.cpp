#include "models/texture_colour.h"

#include <assimp/scene.h>

#include <QImage>
#include <QString>
#include <algorithm>
#include <cstdint>
#include <filesystem>

namespace kv::model {

namespace {

// The mean is taken over a grid of at most this many samples a side, read
// straight from the picture (a scaled or converted copy would be made by
// helper threads for a large picture; one thread does here).
constexpr int kSamples = 64;

std::optional<uint32_t> meanOf(const QImage& picture) {
    if (picture.isNull()) return std::nullopt;
    const int across = std::min(picture.width(), kSamples),
              down = std::min(picture.height(), kSamples);
    double r = 0, g = 0, b = 0;
    for (int j = 0; j < down; ++j)
        for (int i = 0; i < across; ++i) {
            const QRgb c = picture.pixel(int(int64_t{i} * picture.width() / across),
                                         int(int64_t{j} * picture.height() / down));
            r += qRed(c);
            g += qGreen(c);
            b += qBlue(c);
        }
    const double n = double(across) * down;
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
