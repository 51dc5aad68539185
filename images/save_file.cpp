/*
 * Builds a file's whole contents in memory and then hands them to replaceFileAtomically, so a
 * writer that fails never touches the target; savePicture takes the same path with QImageWriter as
 * the writer.
 */
#include "images/save_file.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageWriter>

#include "files/atomic_file.h"

namespace kv {

std::string saveFileChecked(const std::string& path, const std::function<bool(QIODevice&)>& write) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!write(buffer)) return "the contents could not be made";
    buffer.close();
    return replaceFileAtomically(path, bytes.constData(), static_cast<size_t>(bytes.size()));
}

std::string savePicture(const QImage& img, const char* format, const std::string& path) {
    return saveFileChecked(path, [&img, format](QIODevice& device) {
        QImageWriter writer(&device, format);
        return writer.write(img);
    });
}

}  // namespace kv
