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

// Writes as writeFileAtomically does, under exactly the bytes of path
// (whether or not they are valid text), but answers only why the file
// could not be written ("Not a regular file", "No space left on device",
// "No such file or directory" for an empty name, ...), or an empty text
// when it was: for callers that word the failure themselves.
std::string replaceFileAtomically(const std::string& path, const void* bytes, size_t size);

// What writeNewFile did.
enum class NewFile {
    Written,    // the name was free and now holds the bytes
    NameTaken,  // something of that name was there (or came meanwhile): left as it is
    Failed,     // the file could not be written; nothing was left under the name
};

// Writes size bytes to path only where nothing of that name exists, and
// never replaces or writes through what is there: a file, a folder, a link
// (even one to nothing). The bytes go to a temporary file beside it,
// flushed to disk, which then takes the name by a hard link, so the name
// never shows a part of the file, and an entry that appears meanwhile is
// kept. On a file system without hard links the name is created
// exclusively and written. On failure error says "Cannot write 'path':
// reason"; otherwise it is emptied.
NewFile writeNewFile(const std::string& path, const void* bytes, size_t size, std::string& error);

}  // namespace kv
