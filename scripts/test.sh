#!/usr/bin/env bash
# Installs what is missing, checks the sources' layout, builds everything
# and runs every test: the whole suite in a normal build, the install
# checks, then the viewer's tests again under AddressSanitizer with
# UndefinedBehaviorSanitizer and under ThreadSanitizer, then each fuzz
# target briefly.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
# Every source laid out as .clang-format says.
bash scripts/format_check.sh

jobs=$(nproc)
# Many tests spend much of their time waiting for a window, a file or a
# frame, so twice as many run at once as there are cores.
tests=$((2 * jobs))
# Each build compiles each library's sources as a few large files (a unity
# build), which saves parsing the same headers again for every source.
# The configurations are the presets of CMakePresets.json.
build() {  # preset, then its build folder
  cmake --preset "$1" -DCMAKE_UNITY_BUILD=ON >/dev/null
  cmake --build "$2" -j "$jobs"
}
# ctest starts the tests that took longest first, by the times it keeps in
# each build folder; the sanitizer runs take the normal run's, so that the
# long window tests do not start last and hold up the end.
normal_run_times() {  # folder
  mkdir -p "$1/Testing/Temporary"
  cp build/Testing/Temporary/CTestCostData.txt "$1/Testing/Temporary/"
}

build release build
ctest --test-dir build -j "$tests" --output-on-failure
# The core's tests again on the scalar code paths, which a processor
# without AVX-512 takes (the tests above took the vector ones where the
# processor has them).
KORVANE_SCALAR=1 ctest --test-dir build -j "$tests" -L core --output-on-failure
# The package as a person installs it: a DESTDIR install run from there,
# the desktop files, manual pages and icons checked, the .deb installed
# with apt-get and removed again.
bash scripts/install_check.sh build

# The sanitizer builds keep assertions and debug information, at -O1: the
# checks are the same, and the tests run several times faster than at -O0.
# The AddressSanitizer build is clang's, with the fuzz targets in it: one
# build serves both runs.
build asan build-asan
normal_run_times build-asan
# Leaks inside libraries we do not build are left out (tests/support/lsan.supp).
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  LSAN_OPTIONS=suppressions=$PWD/tests/support/lsan.supp \
  ctest --test-dir build-asan -j "$tests" --output-on-failure

build tsan build-tsan
# ThreadSanitizer sees only what threads share: the suites that compare the
# fills' and the picture readers' pixels on a single thread (half of its
# run's time) are left to the normal and the AddressSanitizer runs.
single_threaded='(^|/)(SweepPaths|SweepPathsFill|DepthFill|ReachMargin|ImageResample|TextureLoad)\.'
normal_run_times build-tsan
TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
  ctest --test-dir build-tsan -j "$tests" -E "$single_threaded" --output-on-failure

# Every fuzz target over its seed corpus, then a bounded number of fresh
# inputs (at most 2000 each, or 15 seconds), as many at once as there are
# cores; each one's summary is printed when it ends, and any crash fails
# the run.
fuzz_one() {  # target
  local log=build-asan/fuzz-$1.log
  local status=0
  KV_FUZZ_BUILD=build-asan bash scripts/fuzz.sh "$1" 0.25 2000 >"$log" 2>&1 || status=$?
  tail -n 12 "$log"
  return "$status"
}
export -f fuzz_one
bash scripts/fuzz.sh --list | xargs -P "$jobs" -I{} bash -c 'fuzz_one {}'

echo "All test runs passed."
