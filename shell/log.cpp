#include "shell/log.h"

#include <fcntl.h>
#include <unistd.h>

namespace kv {

bool Log::write(int flags, const std::string& text) {
    const int fd = ::open(path_.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK | flags, 0666);
    if (fd < 0) return false;
    const std::string line = text + "\r\n";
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
