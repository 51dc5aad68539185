#!/usr/bin/env bash
# CPU of the real viewer window on a private virtual X display: starts
# `korvane --play SCENE` with a client area that gives the frame WxH,
# optionally switches the auto-turn off (Z), waits a second, and prints the
# share of one core the process used over SECONDS (user + system time).
#   window_cpu.sh KORVANE SCENE.3ds WIDTH SECONDS [still] [-- viewer options]
set -euo pipefail
korvane=$(realpath "$1") scene=$(realpath "$2") width=$3 seconds=$4
shift 4
still=no
[ "${1:-}" = still ] && { still=yes; shift; }
[ "${1:-}" = -- ] && shift
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; rm -rf "$work"; }
trap cleanup EXIT
source "$here/../tests/support/virtual_display.sh"
start_display window_cpu 1280x1024 "$work"

cd "$(dirname "$scene")"
"$korvane" --play "$@" "$scene" >"$work/korvane.out" 2>&1 &
viewer=$!
pids+=($viewer)
main=$(timeout 20 xdotool search --sync --onlyvisible --name "KoRVaNe RenDereR" | head -1)
height=$(( (3 * width + 2) / 4 ))
# The client area is the frame plus a pixel on each side, under the menu bar.
xdotool windowsize --sync "$main" $((width + 2)) $((height + 2 + 30)) 2>/dev/null || true
sleep 1
if [ $still = yes ]; then xdotool windowfocus --sync "$main"; xdotool key z; fi
sleep 1
ticks() { awk '{print $14 + $15}' "/proc/$viewer/stat"; }
t0=$(ticks)
sleep "$seconds"
t1=$(ticks)
hz=$(getconf CLK_TCK)
echo "$(basename "$scene") ${width} still=$still: $(( (t1 - t0) * 100 / (hz * seconds) )) % of one core"
