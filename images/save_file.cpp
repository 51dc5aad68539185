#include "images/save_file.h"

#include <unistd.h>

#include <QFile>
#include <QImageWriter>
#include <QSaveFile>
#include <cerrno>
#include <cstring>

#include "files/output_target.h"

namespace kv {

namespace {

// The file's own error, or `otherwise` when the device reported none.
std::string reason(const QSaveFile& file, const std::string& otherwise) {
    return file.error() == QFileDevice::NoError ? otherwise : file.errorString().toStdString();
}

}  // namespace

std::string saveFileChecked(const std::string& path, const std::function<bool(QIODevice&)>& write) {
    if (path.empty()) return std::strerror(ENOENT);
    const OutputTarget target = outputTarget(path);
    if (!target.error.empty()) return target.error;
    // The name given is already the file a link ends at, so QSaveFile's own
    // following of links has nothing left to do.
    QSaveFile file(QFile::decodeName(target.path.c_str()));
    if (!file.open(QIODevice::WriteOnly)) return reason(file, "cannot be opened");
    // The file is removed, not committed, when it goes out of scope early.
    if (!write(file) || file.error() != QFileDevice::NoError)
        return reason(file, "the contents could not be made");
    // commit() would flush too, but may answer true after a failed flush:
    // every step is checked here before it is called.
    if (!file.flush() || file.error() != QFileDevice::NoError)
        return reason(file, "cannot be flushed");
    if (::fsync(file.handle()) != 0) return std::strerror(errno);
    if (!file.commit()) return reason(file, "cannot be renamed into place");
    return {};
}

std::string savePicture(const QImage& img, const char* format, const std::string& path) {
    return saveFileChecked(path, [&img, format](QIODevice& device) {
        QImageWriter writer(&device, format);
        return writer.write(img);
    });
}

}  // namespace kv
