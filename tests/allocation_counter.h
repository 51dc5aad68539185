#pragma once
#include <atomic>
#include <cstddef>

namespace kv::test {

// Every allocation of the test program through operator new passes the
// counter (allocation_counter.cpp): while countingAllocations is on, each
// one is counted and the largest kept, whichever thread makes it.
extern std::atomic<bool> countingAllocations;
extern std::atomic<long> allocationsCounted;
extern std::atomic<size_t> largestAllocation;

}  // namespace kv::test
