#pragma once
#include <string>

namespace gen {

// kv::writeFileAtomically for the generators: the target ends up the old
// file or the complete new one. Throws ToolError naming the file and the
// reason.
void writeFileAtomically(const std::string& path, const std::string& bytes);

}  // namespace gen
