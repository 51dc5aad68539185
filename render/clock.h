#pragma once

namespace kv {

// The processor's time-stamp counter as a real: high word (signed) times
// 2^32 plus low word (unsigned). Elsewhere, a monotonic nanosecond count.
double cpu_rdtsc();

// Time as a fraction of a day, from a monotonic clock (no daily wrap).
double timeOfDay();

// Counter ticks per second, measured over a third of a second of the
// time-of-day clock.
double measureCpuHz();

}  // namespace kv
