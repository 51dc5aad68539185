/*
 * Reads the start counter, answers it and writes back the number after it. Reading and checking
 * come wholly before the rewrite, because opening the file for writing empties it. Every failure
 * leaves as a BuildNumberError that names the path.
 */
#include "shell/build_number.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "files/scene_numbers.h"

namespace kv {

namespace {

// Files of more than this are not build-number files.
constexpr std::uintmax_t kMaxBytes = 1 << 16;

std::string systemReason() { return std::strerror(errno); }

std::string readAll(const std::string& path) {
    std::error_code ec;
    // The size is asked only of a regular file, so a directory or a device is refused before
    // anything is opened.
    if (!std::filesystem::is_regular_file(path, ec) ||
        std::filesystem::file_size(path, ec) > kMaxBytes || ec)
        throw BuildNumberError("Cannot read the build number file " + path);
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw BuildNumberError("Cannot read the build number file " + path + ": " + systemReason());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The first blank-separated item; blanks are the codes 0 to 32.
std::string firstItem(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && static_cast<unsigned char>(text[i]) <= 32) ++i;
    size_t j = i;
    while (j < text.size() && static_cast<unsigned char>(text[j]) > 32) ++j;
    return text.substr(i, j - i);
}

void rewrite(const std::string& path, int64_t next) {
    // Binary mode keeps the CR LF as written on every platform; text mode on Windows would add a
    // second CR.
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        throw BuildNumberError("Cannot rewrite the build number file " + path + ": " +
                               systemReason());
    const bool ok = std::fprintf(f, "%lld\r\n", static_cast<long long>(next)) > 0;
    // fclose stands first in the condition so the file is closed even when fprintf failed.
    // Buffered output may reach the disk only at this point, so its result counts as much as that
    // of the write.
    if ((std::fclose(f) != 0) || !ok)
        throw BuildNumberError("Cannot rewrite the build number file " + path + ": " +
                               systemReason());
}

}  // namespace

std::optional<int32_t> bumpBuildNumber(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return std::nullopt;
    const std::string item = firstItem(readAll(path));
    int32_t bld = 0;
    // Without an item bld stays 0, so an empty or blank file answers 0 and then holds 1.
    if (!item.empty() && !parseSceneInteger(item, bld))
        throw BuildNumberError("Invalid numeric input in the build number file " + path);
    // Widened before adding, so 2147483647 becomes 2147483648 instead of overflowing.
    rewrite(path, static_cast<int64_t>(bld) + 1);
    return bld;
}

}  // namespace kv
