#!/usr/bin/env bash
# Builds the release program and the generators, makes the benchmark scenes
# with blokkar (a 100 x 100 relief) and sonfell (a 10000-sample ribbon),
# and prints one table of `korvane --bench` over them: frames per second,
# milliseconds per frame and the peak memory of the run.
# Usage: scripts/bench.sh [--size WxH] [--frames N]
# The generators' own run time, start-up included, is timed by
# scripts/bench_generators.sh.
set -euo pipefail
cd "$(dirname "$0")/.."

size=1024x768
frames=300
while [ $# -gt 0 ]; do
  case $1 in
    --size) size=$2; shift 2 ;;
    --frames) frames=$2; shift 2 ;;
    *) echo "usage: scripts/bench.sh [--size WxH] [--frames N]" >&2; exit 2 ;;
  esac
done

bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build build -j "$(nproc)" --target korvane blokkar sonfell >/dev/null

dir=build/bench-scenes
python3 scripts/make_bench_inputs.py "$dir"
build/tools/blokkar --input "$dir/hills100.bmp" --output "$dir/relief100.3ds" >/dev/null
build/tools/sonfell --input "$dir/sound10000.raw" --output "$dir/ribbon10000.3ds" >/dev/null
printf '0 0 0\r\n' >"$dir/empty.3ds"  # the pivot alone: the fixed cost of a frame

korvane=$(pwd)/build/korvane
printf '%-12s %-9s %-22s %10s %10s %9s\n' scene size options "frames/s" "ms/frame" "peak MB"
run() {  # scene, then options
  local scene=$1; shift
  local out
  out=$(cd "$dir" && /usr/bin/time -f 'peak_kb=%M' "$korvane" --bench "$scene.3ds" \
        --size "$size" --frames "$frames" "$@" 2>&1)
  local fps kb
  fps=$(sed -n 's/^frames per second: *//p' <<<"$out")
  kb=$(sed -n 's/^peak_kb=//p' <<<"$out")
  local opts="${*:-start-up}"
  awk -v s="$scene" -v z="$size" -v o="$opts" -v f="$fps" -v k="$kb" \
    'BEGIN { printf "%-12s %-9s %-22s %10.1f %10.3f %9.1f\n", s, z, o, f, 1000 / f, k / 1024 }'
}
for opts in "" "--zbuf" "--quality high --zbuf" "--light" "--no-pcor" "--fsaa"; do
  # shellcheck disable=SC2086
  run relief100 $opts
done
run ribbon10000
run ribbon10000 --zbuf
run empty
