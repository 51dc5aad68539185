/*
 * Words a failed write; for an empty path the reason is left out.
 */
#include "files/write_failure.h"

namespace kv {

std::string writeFailure(const std::string& path, const std::string& reason) {
    if (path.empty()) return "Cannot write a file without a name.";
    return "Cannot write '" + path + "': " + reason;
}

}  // namespace kv
