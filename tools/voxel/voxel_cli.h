#pragma once
#include <string>
#include <vector>

namespace gen {

// blokkar's command line; answers the exit code (0 written, 1 refused,
// 2 bad arguments).
int runVoxelCli(const std::vector<std::string>& args);

}  // namespace gen
