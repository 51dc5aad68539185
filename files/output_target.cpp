#include "files/output_target.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace kv {

namespace {

OutputTarget refused(int err) { return {{}, std::strerror(err)}; }

// The name a symbolic link holds, taken relative to the link's folder.
bool linkTarget(const std::string& link, std::string& target) {
    std::string text(PATH_MAX, '\0');
    const ssize_t n = ::readlink(link.c_str(), text.data(), text.size());
    if (n <= 0 || static_cast<size_t>(n) >= text.size()) return false;
    text.resize(static_cast<size_t>(n));
    const size_t slash = link.rfind('/');
    target = text[0] == '/' || slash == std::string::npos ? text : link.substr(0, slash + 1) + text;
    return true;
}

// A chain of links that ends at a name not yet there: that name.
OutputTarget danglingEnd(std::string name) {
    for (int depth = 0; depth < 40; ++depth) {
        struct stat st {};
        if (::lstat(name.c_str(), &st) != 0)
            return errno == ENOENT ? OutputTarget{name, {}} : refused(errno);
        if (!S_ISLNK(st.st_mode) || !linkTarget(name, name)) return {{}, "Not a regular file"};
    }
    return refused(ELOOP);
}

// An existing regular file under name: a link is followed to its file.
OutputTarget regularFile(const std::string& name) {
    struct stat st {};
    if (::lstat(name.c_str(), &st) != 0) return refused(errno);
    if (!S_ISLNK(st.st_mode)) return {name, {}};
    char real[PATH_MAX];
    if (!::realpath(name.c_str(), real)) return refused(errno);
    return {real, {}};
}

}  // namespace

OutputTarget outputTarget(const std::string& name) {
    struct stat st {};
    if (::stat(name.c_str(), &st) != 0) {
        if (errno != ENOENT) return refused(errno);
        struct stat link {};
        const bool isLink = ::lstat(name.c_str(), &link) == 0 && S_ISLNK(link.st_mode);
        return isLink ? danglingEnd(name) : OutputTarget{name, {}};
    }
    if (S_ISDIR(st.st_mode)) return refused(EISDIR);
    if (!S_ISREG(st.st_mode)) return {{}, "Not a regular file"};
    return regularFile(name);
}

}  // namespace kv
