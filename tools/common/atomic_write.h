#pragma once
#include <string>

namespace gen {

// Writes bytes to path through a temporary file in the same folder that is
// renamed over the target once it is complete and flushed, so a failure
// part-way never leaves a truncated file nor destroys an existing one.
// Throws ToolError naming the file and the reason.
void writeFileAtomically(const std::string& path, const std::string& bytes);

}  // namespace gen
