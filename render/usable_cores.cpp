/*
 * Starts from the affinity mask's count, or the machine's when that fails, and lowers it to the
 * control group's quota if one can be read. Failed probes give an empty line, 0 or no value, so
 * the limits that could be read still count. Nothing is kept between calls.
 */
#include "render/usable_cores.h"

#include <sched.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <string>
#include <thread>

namespace kv {

namespace {

std::optional<long long> readNumber(std::string_view s) {
    long long v = 0;
    const auto* end = s.data() + s.size();
    const auto r = std::from_chars(s.data(), end, v);
    // The number must fill the whole text, so "max" or a trailing blank gives none.
    if (r.ec != std::errc() || r.ptr != end) return std::nullopt;
    return v;
}

std::string firstLine(const char* path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

// The quota of the control group the process sees as its root: cgroup v2's
// cpu.max, else v1's pair of files ("-1" there means no quota).
std::optional<int> quotaCores() {
    const std::string v2 = firstLine("/sys/fs/cgroup/cpu.max");
    // A v2 line settles the matter even when it says "max"; v1 is then not consulted.
    if (!v2.empty()) return coresOfQuota(v2);
    const std::string quota = firstLine("/sys/fs/cgroup/cpu/cpu.cfs_quota_us");
    const std::string period = firstLine("/sys/fs/cgroup/cpu/cpu.cfs_period_us");
    if (quota.empty() || period.empty()) return std::nullopt;
    return coresOfQuota(quota + " " + period);
}

int affinityCores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0) return 0;
    return CPU_COUNT(&set);
}

}  // namespace

std::optional<int> coresOfQuota(std::string_view cpuMax) {
    const auto space = cpuMax.find(' ');
    if (space == std::string_view::npos) return std::nullopt;
    const auto quota = readNumber(cpuMax.substr(0, space));
    const auto period = readNumber(cpuMax.substr(space + 1));
    if (!quota || !period || *quota <= 0 || *period <= 0) return std::nullopt;
    // 250000 over 100000 gives 2, and the remainder 50000 adds 1: 3 cores.
    const long long cores = *quota / *period + (*quota % *period != 0 ? 1 : 0);
    // The cap keeps a huge quota within int.
    return static_cast<int>(std::min(cores, 1LL << 20));
}

int usableCores() {
    int n = affinityCores();
    if (n <= 0) n = static_cast<int>(std::thread::hardware_concurrency());
    if (const auto q = quotaCores()) n = std::min(n, *q);
    // hardware_concurrency may answer 0, hence the floor of 1.
    return std::max(n, 1);
}

}  // namespace kv
