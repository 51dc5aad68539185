#pragma once
#include <sys/types.h>

#include <optional>
#include <string>

namespace kv {

// Which file a name stands for: its device and inode, so names that reach
// one file by different ways (a link, a hard link, "..") compare equal.
struct FileIdentity {
    dev_t dev = 0;
    ino_t ino = 0;
    bool operator==(const FileIdentity&) const = default;
};

// The file `name` ends at, links followed; none when there is no such file
// or it cannot be examined.
std::optional<FileIdentity> fileIdentity(const std::string& name);

}  // namespace kv
