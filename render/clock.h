#pragma once

namespace kv {

// The processor's time-stamp counter as a real: high word (signed) times
// 2^32 plus low word (unsigned). Elsewhere, a monotonic nanosecond count.
double cpu_rdtsc();

// Days (and fractions of a day) on a monotonic clock since an arbitrary
// start: not the time of day, and it never wraps at midnight. Frame and
// statistics times are differences of two readings.
double monotonicDays();

// Counter ticks per second, measured over a third of a second of the
// monotonic clock.
double measureCpuHz();

}  // namespace kv
