#include "shell/log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace kv {

namespace {

// What must come before a line appended to the log so that it starts on a
// line of its own: nothing after a complete line (or in an empty file), the
// rest of the line end after a line a full disk cut short.
const char* lineEndBefore(int fd) {
    struct stat st {};
    char last = '\n';
    if (::fstat(fd, &st) != 0 || st.st_size == 0 || ::pread(fd, &last, 1, st.st_size - 1) != 1)
        return "";
    return last == '\n' ? "" : last == '\r' ? "\n" : "\r\n";
}

}  // namespace

bool Log::write(int flags, const std::string& text) {
    // Read access only serves the look at the last byte: a log that may
    // only be written is written all the same.
    int fd = ::open(path_.c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK | flags, 0666);
    if (fd < 0 && errno == EACCES)
        fd = ::open(path_.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK | flags, 0666);
    if (fd < 0) return false;
    const std::string line = lineEndBefore(fd) + text + "\r\n";
    size_t done = 0;
    while (done < line.size()) {
        const ssize_t n = ::write(fd, line.data() + done, line.size() - done);
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    ::close(fd);
    return done == line.size();
}

bool Log::start() { return write(O_CREAT | O_TRUNC, "Korvane log."); }

void Log::writ(const std::string& text) { write(O_APPEND, text); }

}  // namespace kv
