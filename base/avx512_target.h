#pragma once
// For the files of hand-written AVX-512 code: the intrinsics, and the
// attribute each of their functions carries, so such a file builds for any
// x86-64 processor and its code runs only where the processor offers
// AVX-512 and the caller chose it at run time. Include this header before
// any other, so that inline functions of the other headers keep the
// baseline target. GCC 12 warns of the undefined start values the
// intrinsics' headers use on purpose.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#pragma GCC diagnostic ignored "-Wuninitialized"
#endif
#include <immintrin.h>

#define KV_AVX512 __attribute__((target("avx512f,avx512bw,avx512dq,avx512vl")))
