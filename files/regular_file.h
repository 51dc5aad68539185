#pragma once
#include <cstdio>
#include <memory>
#include <string>

namespace kv {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// Opens path for reading in binary mode, but only when it names a regular
// file: a folder, a device, a pipe or a socket is refused after a look at
// the name, before any open, so reading never blocks on a pipe nor runs on
// without end. Answers null and, when error is given, a short reason
// ("File not found", "Is a directory", "Not a regular file", ...).
FilePtr openRegularFile(const std::string& path, std::string* error = nullptr);

}  // namespace kv
