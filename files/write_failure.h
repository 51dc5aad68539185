#pragma once
#include <string>

namespace kv {

// The one wording of a file that could not be written, shared by the
// viewer and the generators: "Cannot write 'path': reason", or "Cannot
// write a file without a name." when there is no name.
std::string writeFailure(const std::string& path, const std::string& reason);

}  // namespace kv
