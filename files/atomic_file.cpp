#include "files/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "files/output_target.h"
#include "files/write_failure.h"

namespace kv {

namespace {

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
int writeAll(int fd, const unsigned char* bytes, size_t size) {
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, bytes + done, size - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        done += static_cast<size_t>(n);
    }
    return 0;
}

// Hands size bytes over in one block.
std::function<void(const FileBlocks&)> oneBlock(const void* bytes, size_t size) {
    return [bytes, size](const FileBlocks& file) { file(bytes, size); };
}

// The temporary file's name beside the target: a hidden name that starts
// like the target's and stays short enough for any folder.
std::string tempName(const std::string& path) {
    const size_t slash = path.rfind('/');
    const std::string folder =
        slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    return folder + "." + name.substr(0, 32) + ".XXXXXX";
}

// Writes the bytes to a new temporary file beside path, with the mode the
// target is to have, flushed to disk and closed; 0 or the errno, with the
// temporary file removed on failure. temp gets its name.
int writeTemporary(const std::string& path, const std::function<void(const FileBlocks&)>& produce,
                   std::string& temp) {
    temp = tempName(path);
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) return errno;
    int err = 0;
    try {
        produce([fd, &err](const void* bytes, size_t size) {
            if (err == 0) err = writeAll(fd, static_cast<const unsigned char*>(bytes), size);
        });
    } catch (...) {
        ::close(fd);
        ::unlink(temp.c_str());
        throw;
    }
    if (err == 0 && ::fchmod(fd, targetMode(path)) != 0) err = errno;
    if (err == 0 && ::fsync(fd) != 0) err = errno;
    if (::close(fd) != 0 && err == 0) err = errno;
    if (err != 0) ::unlink(temp.c_str());
    return err;
}

// Writes the temporary file and renames it over the target; 0 or the
// errno, with the temporary file removed on failure.
int writeThroughTemp(const std::string& path,
                     const std::function<void(const FileBlocks&)>& produce) {
    std::string temp;
    int err = writeTemporary(path, produce, temp);
    if (err != 0) return err;
    if (::rename(temp.c_str(), path.c_str()) != 0) err = errno;
    if (err != 0) ::unlink(temp.c_str());
    return err;
}

// True for the errors of a file system that keeps no hard links.
bool noHardLinks(int err) { return err == EPERM || err == ENOTSUP || err == EOPNOTSUPP; }

// Creates path, which must not exist, and writes the bytes into it; on a
// failure part-way the file it made is removed again.
NewFile createExclusively(const std::string& path, const void* bytes, size_t size, int& err) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, targetMode(path));
    if (fd < 0) {
        err = errno;
        return err == EEXIST ? NewFile::NameTaken : NewFile::Failed;
    }
    err = writeAll(fd, static_cast<const unsigned char*>(bytes), size);
    if (err == 0 && ::fsync(fd) != 0) err = errno;
    if (::close(fd) != 0 && err == 0) err = errno;
    if (err == 0) return NewFile::Written;
    ::unlink(path.c_str());
    return NewFile::Failed;
}

// The complete temporary file takes the name by a hard link, which fails
// rather than replace anything under it.
NewFile linkIntoPlace(const std::string& path, const void* bytes, size_t size, int& err) {
    std::string temp;
    err = writeTemporary(path, oneBlock(bytes, size), temp);
    if (err != 0) return NewFile::Failed;
    err = ::link(temp.c_str(), path.c_str()) == 0 ? 0 : errno;
    ::unlink(temp.c_str());
    if (err == 0) return NewFile::Written;
    if (err == EEXIST) return NewFile::NameTaken;
    if (noHardLinks(err)) return createExclusively(path, bytes, size, err);
    return NewFile::Failed;
}

// Why the file written through the temporary one is not there, or an
// empty text when it is.
std::string replaceFile(const std::string& path,
                        const std::function<void(const FileBlocks&)>& produce) {
    if (path.empty()) return std::strerror(ENOENT);
    const OutputTarget target = outputTarget(path);
    if (!target.error.empty()) return target.error;
    const int err = writeThroughTemp(target.path, produce);
    return err == 0 ? std::string() : std::strerror(err);
}

}  // namespace

std::string writeFileAtomically(const std::string& path,
                                const std::function<void(const FileBlocks&)>& produce) {
    if (path.empty()) return writeFailure(path, {});
    const std::string why = replaceFile(path, produce);
    return why.empty() ? why : writeFailure(path, why);
}

std::string replaceFileAtomically(const std::string& path, const void* bytes, size_t size) {
    return replaceFile(path, oneBlock(bytes, size));
}

std::string writeFileAtomically(const std::string& path, const void* bytes, size_t size) {
    return writeFileAtomically(path, oneBlock(bytes, size));
}

NewFile writeNewFile(const std::string& path, const void* bytes, size_t size, std::string& error) {
    error.clear();
    if (path.empty()) {
        error = "Cannot write a file without a name.";
        return NewFile::Failed;
    }
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0) return NewFile::NameTaken;
    int err = 0;
    const NewFile made = linkIntoPlace(path, bytes, size, err);
    if (made == NewFile::Failed) error = "Cannot write '" + path + "': " + std::strerror(err);
    return made;
}

}  // namespace kv
