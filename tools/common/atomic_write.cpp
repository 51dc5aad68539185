#include "tools/common/atomic_write.h"

#include "images/atomic_file.h"
#include "tools/common/tool_error.h"

namespace gen {

void writeFileAtomically(const std::string& path, const std::string& bytes) {
    const std::string error = kv::writeFileAtomically(path, bytes.data(), bytes.size());
    if (!error.empty()) throw ToolError(error);
}

}  // namespace gen
