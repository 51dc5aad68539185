#!/usr/bin/env bash
# Drives both generator windows on a private virtual X display, as a user
# would: types the fields, presses the buttons, and waits for the scene files.
#   drive_windows.sh BLOKKAR SONFELL WORKDIR [SHOTDIR]
# WORKDIR holds two.bmp and three.raw; both programs start in WORKDIR/run.
# blokkar writes "../relief.3ds" (WORKDIR/relief.3ds); sonfell writes
# "ribbon.3ds" in the folder of the sound it was given (WORKDIR/sound).
# With SHOTDIR, screenshots of both windows are saved there.
set -euo pipefail
blokkar=$1 sonfell=$2 work=$3 shots=${4:-}
here=$(cd "$(dirname "$0")" && pwd)
# In thread-sanitizer builds, leave Qt's internal threads alone.
export TSAN_OPTIONS="${TSAN_OPTIONS:+$TSAN_OPTIONS:}suppressions=$here/tsan_qt.supp"

for tool in Xvfb xdotool import compare; do
  command -v "$tool" >/dev/null || { echo "drive_windows: $tool is not installed (scripts/install-deps.sh installs it)" >&2; exit 3; }
done

pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; }
trap cleanup EXIT

source "$here/../../tests/support/virtual_display.sh"
start_display drive_windows 800x600 "$work"

show_logs() {  # what the programs said, for a failure
  for log in "$work"/*.log; do echo "--- $log" >&2; tail -n 30 "$log" >&2; done
}

wait_window() {  # caption -> window id
  local id
  id=$(find_window "^$1\$") || { echo "drive_windows: no window \"$1\"" >&2; show_logs; exit 5; }
  xdotool windowfocus --sync "$id"
  echo "$id"
}

wait_file() {
  for _ in $(seq 100); do [ -s "$1" ] && return 0; sleep 0.1; done
  echo "drive_windows: $1 did not appear" >&2; show_logs; exit 6
}

shoot_steady() {  # the screen into $1 once two looks a tenth of a second apart agree (10 s at most)
  import -window root "$1"
  for _ in $(seq 100); do
    sleep 0.1
    import -window root "$1.next.png"
    compare -metric AE "$1" "$1.next.png" null: 2>/dev/null && break
    mv "$1.next.png" "$1"
  done
  rm -f "$1.next.png"
}

# A window just mapped may not yet take keys (its first paint, its focus):
# typing waits until the screen holds still.
until_steady() { shoot_steady "$work/steady.png"; rm -f "$work/steady.png"; }

start_window() {  # program, caption: starts it and waits for its window
  "$1" >"$work/$(basename "$1").log" 2>&1 &
  pids+=($!)
  wait_window "$2" >/dev/null
  until_steady
}

type_text() { xdotool type --delay 10 "$1"; }
replace_text() { xdotool key ctrl+a; type_text "$1"; }

mkdir -p "$work/run" "$work/sound"
cd "$work/run"

# Voxel Generator: Source Bitmap, (Browse...), Destination, Magnitude,
# Levels, (Fit), then the generate button, in tab order.
start_window "$blokkar" "Voxel Generator"
type_text "$work/two.bmp"
xdotool key Tab Tab
type_text "relief.3ds"
xdotool key Tab
replace_text "0.5"
xdotool key Tab
replace_text "4"
[ -z "$shots" ] || shoot_steady "$shots/blokkar_window.png"
xdotool key Tab Tab space
wait_file "$work/relief.3ds"
kill "${pids[-1]}"

# Wave-to-3DS processor: Output File, (Browse), Thickness, Vertical Scale;
# Browse opens the file dialog, which takes the sound's name.
mv "$work/three.raw" "$work/sound/three.raw"
start_window "$sonfell" "Wave-to-3DS processor"
type_text "ribbon.3ds"
xdotool key Tab Tab
replace_text "7"
xdotool key Tab
replace_text "200"
xdotool key shift+Tab shift+Tab space
wait_window "Open" >/dev/null
until_steady
type_text "$work/sound/three.raw"
xdotool key Return
# sonfell writes the scene, then its texture beside it: the script ends
# (and stops sonfell) only once both are there.
wait_file "$work/sound/ribbon.3ds"
wait_file "$work/sound/bluer.bmp"
[ -z "$shots" ] || shoot_steady "$shots/sonfell_window.png"
echo "drive_windows: both windows wrote their scenes"
