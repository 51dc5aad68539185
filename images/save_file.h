#pragma once
#include <QIODevice>
#include <QImage>
#include <functional>
#include <string>

namespace kv {

// Writes the file `path`, named by exactly these bytes whether or not they
// are valid text: write() fills a device in memory, and only when it
// succeeded are the bytes written by replaceFileAtomically, through a
// temporary file beside the target that is flushed and synced to disk and
// then renamed over it; any failed step removes it, so the target is the
// old file or the complete new one (a full disk included). Only a regular
// file is replaced, and a link is written through (see outputTarget):
// anything else under the name is refused before anything is written.
// Answers an empty text on success, else why the file could not be
// written ("Not a regular file", "Is a directory", "No such file or
// directory", ...); writeFailure words it with the name.
std::string saveFileChecked(const std::string& path, const std::function<bool(QIODevice&)>& write);

// img encoded by QImageWriter in `format` ("BMP", "PNG"), saved as above.
std::string savePicture(const QImage& img, const char* format, const std::string& path);

}  // namespace kv
