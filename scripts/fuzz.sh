#!/usr/bin/env bash
# Runs one fuzz target for MINUTES minutes (a fraction is fine), or until
# RUNS fresh inputs have been tried when RUNS is given. The target first
# runs every file of its seed corpus fuzz/corpus/TARGET; new inputs go to
# build-fuzz/corpus/TARGET, crashes to build-fuzz/artifacts/TARGET/.
# A crash makes the script fail. KV_FUZZ_BUILD=FOLDER uses a build folder
# already configured with KV_FUZZ=ON and built instead (the test run's
# sanitizer build, which serves its tests and the fuzz targets alike).
#   bash scripts/fuzz.sh TARGET MINUTES [RUNS]
#   bash scripts/fuzz.sh --list
set -euo pipefail
cd "$(dirname "$0")/.."

# The targets: the first word of each line of fuzz/targets.txt.
mapfile -t targets < <(awk '/^[a-z]/ { print $1 }' fuzz/targets.txt)
if [ "${1:-}" = "--list" ]; then
  printf '%s\n' "${targets[@]}"
  exit 0
fi
if [ $# -lt 2 ] || [[ ! " ${targets[*]} " == *" $1 "* ]]; then
  echo "usage: scripts/fuzz.sh TARGET MINUTES [RUNS]   (targets: ${targets[*]})" >&2
  exit 2
fi
target=$1
seconds=$(awk -v m="$2" 'BEGIN { s = int(m * 60); print (s < 1 ? 1 : s) }')
runs=${3:--1}

build=${KV_FUZZ_BUILD:-build-fuzz}
if [ -z "${KV_FUZZ_BUILD:-}" ]; then
  cmake --preset fuzz >/dev/null
  cmake --build "$build" -j "$(nproc)" --target "$target" >/dev/null
fi

work=$build/corpus/$target
artifacts=$build/artifacts/$target/
mkdir -p "$work" "$artifacts"
export TMPDIR=${TMPDIR:-/tmp}
# Leaks inside libraries we do not build are left out (tests/support/lsan.supp).
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  LSAN_OPTIONS=suppressions=$PWD/tests/support/lsan.supp \
  "$build/fuzz/$target" -max_total_time="$seconds" -runs="$runs" -timeout=60 -rss_limit_mb=2560 \
  -print_final_stats=1 -artifact_prefix="$artifacts" "$work" "fuzz/corpus/$target"
