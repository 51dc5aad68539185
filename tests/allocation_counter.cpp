/*
 * Replaces the global operator new and delete with malloc and free, and keeps the allocation
 * statistics in relaxed atomics while a test has them switched on.
 */
#include "allocation_counter.h"

#include <cstdlib>
#include <new>

namespace kv::test {

std::atomic<bool> countingAllocations{false};
std::atomic<long> allocationsCounted{0};
std::atomic<size_t> largestAllocation{0};

}  // namespace kv::test

void* operator new(std::size_t n) {
    using namespace kv::test;
    if (countingAllocations.load(std::memory_order_relaxed)) {
        allocationsCounted.fetch_add(1, std::memory_order_relaxed);
        size_t seen = largestAllocation.load(std::memory_order_relaxed);
        // A failed exchange reloads seen, so the loop ends once another thread has stored a size
        // at least as large.
        while (n > seen &&
               !largestAllocation.compare_exchange_weak(seen, n, std::memory_order_relaxed)) {
        }
    }
    // malloc(0) may return null, which would pass for exhausted memory.
    if (void* p = std::malloc(n == 0 ? 1 : n)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
