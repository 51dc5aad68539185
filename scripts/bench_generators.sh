#!/usr/bin/env bash
# Times the two generators as whole processes, start-up included, which is
# what a user waits for: blokkar on a 100 x 100 picture and sonfell on 10000
# samples, each run RUNS times (20 by default) under `perf stat`, which
# prints the mean wall-clock time ("seconds time elapsed") and its spread.
# Needs perf (Debian package linux-perf). On a shared machine the numbers
# follow the load: compare builds in the same session.
# Usage: scripts/bench_generators.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."

runs=${1:-20}
command -v perf >/dev/null || { echo "bench_generators: perf is not installed (apt-get install linux-perf)" >&2; exit 3; }

cmake --preset release >/dev/null
cmake --build build -j "$(nproc)" --target blokkar sonfell >/dev/null

dir=build/bench-scenes
python3 scripts/make_bench_inputs.py "$dir"
for run in "blokkar --input $dir/hills100.bmp --output $dir/relief100.3ds" \
           "sonfell --input $dir/sound10000.raw --output $dir/ribbon10000.3ds"; do
  echo "== $run"
  # shellcheck disable=SC2086
  perf stat -r "$runs" build/tools/$run 2>&1 >/dev/null | grep -E "task-clock|elapsed"
done
