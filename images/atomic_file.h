#pragma once
#include <cstddef>
#include <string>

namespace kv {

// Writes size bytes to path through a temporary file in the same folder
// that is flushed to disk and then renamed over the target, so the target
// is the old file or the complete new one, whatever happens part-way (a
// full disk, the program ended). A name that cannot be examined or names a
// folder is refused before anything is written. Answers an empty text on
// success, else "Cannot write 'path': reason".
std::string writeFileAtomically(const std::string& path, const void* bytes, size_t size);

}  // namespace kv
