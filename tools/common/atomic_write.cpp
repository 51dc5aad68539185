/*
 * Turns the error text that the kv writer returns into a ToolError, both for bytes already in
 * memory and for text made block by block.
 */
#include "tools/common/atomic_write.h"

#include "files/atomic_file.h"
#include "tools/common/tool_error.h"

namespace gen {

namespace {

void throwIfFailed(const std::string& error) {
    if (!error.empty()) throw ToolError(error);
}

}  // namespace

void writeFileAtomically(const std::string& path, const std::string& bytes) {
    throwIfFailed(kv::writeFileAtomically(path, bytes.data(), bytes.size()));
}

void writeFileAtomically(const std::string& path, const std::function<void(TextBlocks&)>& make) {
    throwIfFailed(kv::writeFileAtomically(path, [&make](const kv::FileBlocks& file) {
        TextBlocks blocks([&file](std::string_view block) { file(block.data(), block.size()); });
        make(blocks);
        // Without this call the text after the last full block would stay in the buffer and miss
        // the file.
        blocks.finish();
    }));
}

}  // namespace gen
