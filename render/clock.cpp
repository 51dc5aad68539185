/*
 * Reads a tick counter and a steady clock as doubles, and times one against the other to get ticks
 * per second.
 */
#include "render/clock.h"

#include <chrono>
#include <cstdint>

#if defined(__x86_64__) || defined(__i386__)
#include <x86intrin.h>
#define KV_HAVE_TSC 1
#endif

namespace kv {

double cpu_rdtsc() {
#ifdef KV_HAVE_TSC
    const uint64_t t = __rdtsc();
#else
    const uint64_t t =
        static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                  std::chrono::steady_clock::now().time_since_epoch())
                                  .count());
#endif
    // A count of 2^63 or more turns negative here, and beyond 2^53 in size the sum loses its
    // lowest bits.
    const auto high = static_cast<int32_t>(static_cast<uint32_t>(t >> 32));
    const auto low = static_cast<uint32_t>(t);
    return static_cast<double>(high) * 4294967296.0 + static_cast<double>(low);
}

double monotonicDays() {
    using namespace std::chrono;
    const double secs = duration<double>(steady_clock::now().time_since_epoch()).count();
    return secs / 86400.0;
}

double measureCpuHz() {
    const double t0 = cpu_rdtsc();
    const double d0 = monotonicDays();
    // Spins, keeping the thread busy, for 0.000003858 * 86400 = 0.333 seconds.
    while (monotonicDays() - d0 < 0.000003858024691358025) {
    }
    // A fresh reading, so any overrun of the loop counts in the divisor too.
    const double secs = (monotonicDays() - d0) * 60 * 60 * 24;
    return (cpu_rdtsc() - t0) / secs;
}

}  // namespace kv
