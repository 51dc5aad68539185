#include "render/usable_cores.h"

#include <gtest/gtest.h>
#include <sched.h>

#include <thread>

#include "render/worker_pool.h"

namespace kv {
namespace {

TEST(UsableCores, QuotaLinesRoundUpToWholeCores) {
    struct Case {
        const char* line;
        std::optional<int> cores;
    } cases[] = {
        {"200000 100000", 2},         {"150000 100000", 2},
        {"50000 100000", 1},          {"100000 100000", 1},
        {"max 100000", std::nullopt}, {"-1 100000", std::nullopt},
        {"0 100000", std::nullopt},   {"100000 0", std::nullopt},
        {"100000", std::nullopt},     {"", std::nullopt},
        {"12x 100000", std::nullopt}, {"9223372036854775807 1", 1 << 20},
    };
    for (const auto& c : cases) EXPECT_EQ(coresOfQuota(c.line), c.cores) << '"' << c.line << '"';
}

// The first `n` cores of the calling thread's mask, or an empty set if it
// holds fewer.
cpu_set_t firstCores(int n) {
    cpu_set_t all, some;
    CPU_ZERO(&all);
    CPU_ZERO(&some);
    EXPECT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
    for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < n; ++cpu)
        if (CPU_ISSET(cpu, &all)) {
            CPU_SET(cpu, &some);
            ++taken;
        }
    if (CPU_COUNT(&some) < n) CPU_ZERO(&some);
    return some;
}

// The parts a frame is split into follow the cores the process may run on,
// not the machine's: a thread held to one core (as `taskset -c 0` holds a
// process) splits nothing, one held to two splits in two.
TEST(UsableCores, FollowTheAffinityMask) {
    for (int n : {1, 2}) {
        const cpu_set_t set = firstCores(n);
        if (CPU_COUNT(&set) == 0) continue;  // a machine with fewer cores
        int cores = 0, workers = 0;
        std::thread t([&] {
            ASSERT_EQ(sched_setaffinity(0, sizeof set, &set), 0);
            cores = usableCores();
            workers = defaultWorkers();
        });
        t.join();
        EXPECT_LE(cores, n);
        EXPECT_GE(cores, 1);
        EXPECT_EQ(workers, cores);
        if (n == 1) EXPECT_EQ(cores, 1);
    }
}

}  // namespace
}  // namespace kv
