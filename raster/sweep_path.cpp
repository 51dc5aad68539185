/*
 * Keeps one process-wide choice of sample walk, made on first use from environment and processor,
 * which a checked setter can replace.
 */
#include "raster/sweep_path.h"

#include <atomic>
#include <cstdlib>
#include <cstring>

namespace kv {

namespace {

bool avx512Offered() {
    __builtin_cpu_init();
    // The depth walk also needs VL for its 256-bit masked operations and DQ for moves between
    // masks and vectors.
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
           __builtin_cpu_supports("avx512dq") && __builtin_cpu_supports("avx512vl");
}

SweepPath startUpPath() {
    const char* scalar = std::getenv("KORVANE_SCALAR");
    // Unset, empty or exactly "0" leaves the processor to decide; even "00" forces scalar.
    if (scalar && *scalar && std::strcmp(scalar, "0") != 0) return SweepPath::Scalar;
    return avx512Offered() ? SweepPath::Avx512 : SweepPath::Scalar;
}

// Read by every fill of every worker; written only between frames.
std::atomic<SweepPath>& current() {
    static std::atomic<SweepPath> path{startUpPath()};
    return path;
}

}  // namespace

SweepPath sweepPath() { return current().load(std::memory_order_relaxed); }

// Ignores KORVANE_SCALAR, so setSweepPath can still select AVX-512 under it.
bool sweepPathOffered(SweepPath path) {
    static const bool avx512 = avx512Offered();
    return path == SweepPath::Scalar || (path == SweepPath::Avx512 && avx512);
}

bool setSweepPath(SweepPath path) {
    if (!sweepPathOffered(path)) return false;
    current().store(path, std::memory_order_relaxed);
    return true;
}

}  // namespace kv
