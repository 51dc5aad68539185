#include "tools/common/atomic_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "tools/common/tool_error.h"

namespace gen {

namespace {

[[noreturn]] void fail(const std::string& path, int err) {
    throw ToolError("Cannot write '" + path + "': " + std::strerror(err));
}

// The mode the finished file gets: the old file's, or what a newly created
// file would get under the current umask.
mode_t targetMode(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) return st.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Writes everything to fd, retrying short writes; 0 or the errno.
int writeAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        done += static_cast<size_t>(n);
    }
    return 0;
}

// The target must be missing or something a file may replace: a name that
// cannot be examined (a link loop, a name too long) or a folder is refused
// before anything is written.
void checkTarget(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        if (errno != ENOENT) fail(path, errno);
    } else if (S_ISDIR(st.st_mode)) {
        fail(path, EISDIR);
    }
}

// The temporary file's name beside the target: a hidden name that starts
// like the target's and stays short enough for any folder.
std::string tempName(const std::string& path) {
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    return folder + "." + name.substr(0, 32) + ".XXXXXX";
}

}  // namespace

void writeFileAtomically(const std::string& path, const std::string& bytes) {
    if (path.empty()) throw ToolError("Cannot write a file without a name.");
    checkTarget(path);
    std::string temp = tempName(path);
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) fail(path, errno);
    int err = writeAll(fd, bytes);
    if (err == 0 && ::fchmod(fd, targetMode(path)) != 0) err = errno;
    if (err == 0 && ::fsync(fd) != 0) err = errno;
    if (::close(fd) != 0 && err == 0) err = errno;
    if (err == 0 && ::rename(temp.c_str(), path.c_str()) != 0) err = errno;
    if (err != 0) {
        ::unlink(temp.c_str());
        fail(path, err);
    }
}

}  // namespace gen
