/*
 * Looks a name up with stat, which follows links, so a dangling link gives none.
 */
#include "files/file_identity.h"

#include <sys/stat.h>

namespace kv {

std::optional<FileIdentity> fileIdentity(const std::string& name) {
    struct stat st {};
    if (::stat(name.c_str(), &st) != 0) return std::nullopt;
    return FileIdentity{st.st_dev, st.st_ino};
}

}  // namespace kv
