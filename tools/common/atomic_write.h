#pragma once
#include <functional>
#include <string>

#include "tools/common/text_blocks.h"

namespace gen {

// kv::writeFileAtomically for the generators: the target ends up the old
// file or the complete new one. Throws ToolError naming the file and the
// reason.
void writeFileAtomically(const std::string& path, const std::string& bytes);

// The same for a text that make writes in blocks, each written to the file
// as it comes.
void writeFileAtomically(const std::string& path, const std::function<void(TextBlocks&)>& make);

}  // namespace gen
