#include "files/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace kv {

namespace {

std::string reason(int err) { return err == ENOENT ? "File not found" : std::strerror(err); }

std::string notRegular(const struct stat& st) {
    return S_ISDIR(st.st_mode) ? std::strerror(EISDIR) : "Not a regular file";
}

}  // namespace

FilePtr openRegularFile(const std::string& path, std::string* error) {
    const auto refuse = [error](std::string text) {
        if (error) *error = std::move(text);
        return FilePtr();
    };
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return refuse(reason(errno));
    if (!S_ISREG(st.st_mode)) return refuse(notRegular(st));
    // Should the name have become a pipe since the look, the open must not
    // wait for a writer: it does not block, and the file is checked again.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return refuse(reason(errno));
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return refuse("Not a regular file");
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    std::FILE* f = ::fdopen(fd, "rb");
    if (!f) {
        const int err = errno;
        ::close(fd);
        return refuse(reason(err));
    }
    return FilePtr(f);
}

}  // namespace kv
