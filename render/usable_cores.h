#pragma once
#include <optional>
#include <string_view>

namespace kv {

// The cores this process may keep busy: those of its affinity mask (a
// `taskset`, a container's CPU set), and no more than its control group's
// CPU time quota allows (a container given two cores' time on a larger
// machine). std::thread::hardware_concurrency counts every core of the
// machine, which is too many wherever either limit is set: parts beyond
// the cores wait for each other's turns on the processor, and each step's
// watching of the counters takes the very time the others need.
int usableCores();

// Whole cores of a quota written as cgroup v2's cpu.max says it ("150000
// 100000": 1.5 cores' time, rounded up to 2); none for "max" or a line
// that does not read as a quota.
std::optional<int> coresOfQuota(std::string_view cpuMax);

}  // namespace kv
