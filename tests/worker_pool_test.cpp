#include "render/worker_pool.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <thread>

namespace kv {
namespace {

// Each call runs exactly its parts 0..n-1, once each, whatever the parts
// of the calls before; helpers left out of calls (and waiting apart) come
// back for the first call that includes them, helpers told to rest wake
// for the next call, and a pool ends with some of them waiting so. A lost
// wake-up shows as a call that never ends.
TEST(WorkerPool, EachCallRunsExactlyItsPartsAsTheirNumberChanges) {
    constexpr int kParts = 6;
    std::array<int, kParts> expected{};
    std::array<std::atomic<int>, kParts> ran{};
    {
        WorkerPool pool(kParts);
        EXPECT_EQ(pool.size(), kParts);
        EXPECT_EQ(pool.capacity(), kParts);
        for (int i = 0; i < 6000; ++i) {
            const int n = 1 + (i * 7 + i / 5) % kParts;
            pool.setParts(n);
            // Every other call finds the helpers asleep, not watching: each
            // must be woken, and none may sleep through its call.
            if (i % 2 == 1) {
                pool.rest();
                std::this_thread::sleep_for(std::chrono::microseconds(i % 7 * 10));
            }
            ASSERT_EQ(pool.size(), n);
            auto job = [&](int part) { ran[part].fetch_add(1, std::memory_order_relaxed); };
            pool.run(job);
            for (int part = 0; part < n; ++part) ++expected[part];
            for (int part = 0; part < kParts; ++part)
                ASSERT_EQ(ran[part].load(), expected[part]) << "call " << i << ", part " << part;
        }
        pool.setParts(2);
    }
    WorkerPool one(1);
    one.setParts(4);
    EXPECT_EQ(one.size(), 1);
}

}  // namespace
}  // namespace kv
