#pragma once
#include <string>

namespace kv {

// Where a file written under a name is to go, looked at before anything is
// written. A name that does not exist is created; an existing regular file
// is replaced; a symbolic link is written through: the file it ends at is
// replaced (or, for a link to a name not yet there, made) and the link
// stays. Anything else (a folder, a device, a pipe, a socket, a link to one
// of them, a link loop, a name that cannot be examined) is refused.
struct OutputTarget {
    std::string path;   // the name to write, when error is empty
    std::string error;  // why the name is refused ("Not a regular file", ...)
};

OutputTarget outputTarget(const std::string& name);

}  // namespace kv
