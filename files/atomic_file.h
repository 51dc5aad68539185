#pragma once
#include <cstddef>
#include <functional>
#include <string>

namespace kv {

// Writes size bytes to path through a temporary file in the same folder
// that is flushed to disk and then renamed over the target, so the target
// is the old file or the complete new one, whatever happens part-way (a
// full disk, the program ended). Only a regular file is replaced, and a
// link is written through (see outputTarget): anything else under the name
// is refused before anything is written. Answers an empty text on success,
// else "Cannot write 'path': reason".
std::string writeFileAtomically(const std::string& path, const void* bytes, size_t size);

// Takes the next block of a file being written.
using FileBlocks = std::function<void(const void* bytes, size_t size)>;

// As above, with the bytes handed over in blocks: produce gives them, in
// order and of any size, to the FileBlocks it is passed, so a large file is
// never held whole in memory. After a block that cannot be written the
// later ones are dropped, and the failure is answered once produce returns.
// If produce throws, the temporary file is removed and the exception goes
// on.
std::string writeFileAtomically(const std::string& path,
                                const std::function<void(const FileBlocks&)>& produce);

}  // namespace kv
