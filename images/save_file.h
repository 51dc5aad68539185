#pragma once
#include <QIODevice>
#include <QImage>
#include <functional>
#include <string>

namespace kv {

// Writes the file `path` through QSaveFile: write() fills the device, which
// is a temporary file beside the target. Only when write() succeeded and
// the temporary file was flushed and synced to disk without an error is it
// renamed over the target; any failed step removes it, so the target is
// the old file or the complete new one (a full disk included, where the
// last bytes only fail when flushed). Only a regular file is replaced, and a
// link is written through (see outputTarget): anything else under the name
// is refused before anything is written. Answers an empty text on success,
// else why the file could not be written ("Not a regular file", "Is a
// directory", "No such file or directory", ...); writeFailure words it
// with the name.
std::string saveFileChecked(const std::string& path, const std::function<bool(QIODevice&)>& write);

// img encoded by QImageWriter in `format` ("BMP", "PNG"), saved as above.
std::string savePicture(const QImage& img, const char* format, const std::string& path);

}  // namespace kv
