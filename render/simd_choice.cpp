/*
 * Answers from the environment and the processor which code paths may run.
 */
#include "render/simd_choice.h"

#include <cstdlib>
#include <cstring>

namespace kv {

bool scalarPathsForced() {
    const char* v = std::getenv("KORVANE_SCALAR");
    // Only exactly "1" counts: unset, "true" or "01" all give false.
    return v != nullptr && std::strcmp(v, "1") == 0;
}

bool cpuHasAvx512bw() {
#if defined(__x86_64__) && defined(__GNUC__)
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw");
#else
    return false;
#endif
}

}  // namespace kv
