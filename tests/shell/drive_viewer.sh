#!/usr/bin/env bash
# Drives the viewer on a private virtual X display, as a user would, and
# saves what the screen shows:
#   drive_viewer.sh KORVANE WORKDIR
# WORKDIR holds first.3ds and second.3ds; the viewer starts in WORKDIR
# (its log goes there) with first.3ds, then opens second.3ds through
# File, Open. Screenshots of the main window go to WORKDIR:
#   running1.png, running2.png  half a second apart after SPACE
#   outlines.png                after L (outlines only)
#   second.png                  the second scene, running
#   gradient.png                after choosing the gradient background
#   frozen.png                  frozen, right after File, Screenshot saved shot.bmp
#   stats1.png, stats2.png      the statistics window, 1.2 seconds apart
#   loading.png                 the "Loading Texture" window while huge.3ds
#                               (a picture texture huge.jpg) is being read
#   drag1.png, drag2.png        the still picture before and after a drag
#                               with the left button
#   frozen_overlay.png          frozen, with the key help and the frame rate
#                               on, after File, Screenshot saved shot_overlay.bmp
#   fullscreen.png              the whole screen in full screen (F11)
#   windowed.png                after Escape left it
# still_cpu holds the percentage of one core the viewer used over three
# seconds of a still picture (turning switched off with Z, not frozen).
# The viewer's exit status goes to WORKDIR/status.
# Then the viewer runs again with --watch --play on watched.3ds:
#   watch1.png, watch2.png      before and a second after watched.3ds was
#                               rewritten from watched_next.3ds
#   boxes1, boxes2, boxes3      how many message boxes are on the screen a
#                               while after a broken file was written, after
#                               it was written broken again, and after the
#                               box was closed
set -euo pipefail
korvane=$1 work=$2
here=$(cd "$(dirname "$0")" && pwd)
# In sanitizer builds, leave the libraries under Qt alone.
export TSAN_OPTIONS="${TSAN_OPTIONS:+$TSAN_OPTIONS:}suppressions=$here/../../tools/tests/tsan_qt.supp"
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$here/lsan_qt.supp"

for tool in xdotool import; do
  command -v "$tool" >/dev/null || { echo "drive_viewer: $tool is not installed (scripts/install-deps.sh installs it)" >&2; exit 3; }
done

pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; }
trap cleanup EXIT

source "$here/../support/virtual_display.sh"
start_display drive_viewer 1280x1024 "$work"

fail() {  # says why, keeps the screen as it was (failure.png) and ends
  echo "drive_viewer: $*" >&2
  tail -n 20 "$work/korvane.out" >&2 || true
  import -window root "$work/failure.png" 2>/dev/null || true
  exit 5
}

window() {  # caption -> id of the visible window with exactly that caption
  timeout 20 xdotool search --sync --onlyvisible --name "^$1\$" | head -1 || fail "no window \"$1\""
}

press() {  # keys, one by one, slower than the viewer's key rate gate
  for k in "$@"; do xdotool key "$k"; sleep 0.3; done
}

dismiss_message() {  # the modal "Press SPACE" box
  local box
  box=$(window "Korvane")
  xdotool windowfocus --sync "$box"
  press Return
}

cd "$work"
"$korvane" first.3ds >"$work/korvane.out" 2>&1 &
viewer=$!
pids+=($viewer)
main=$(window "KoRVaNe RenDereR")
dismiss_message
xdotool windowfocus --sync "$main"
press space
sleep 1
import -window "$main" running1.png
sleep 0.5
import -window "$main" running2.png

# A still picture costs a frame per display refresh, no more.
press z
sleep 1
ticks() { awk '{print $14 + $15}' "/proc/$viewer/stat"; }
t0=$(ticks)
sleep 3
t1=$(ticks)
echo $(( (t1 - t0) * 100 / ($(getconf CLK_TCK) * 3) )) >still_cpu

# The still picture, turned by a drag with the left button.
import -window "$main" drag1.png
xdotool mousemove --window "$main" 200 200 mousedown 1
for x in 220 240 260 280 300; do xdotool mousemove --window "$main" "$x" 210; sleep 0.05; done
xdotool mouseup 1
sleep 0.5
import -window "$main" drag2.png
press z

press l
sleep 0.5
import -window "$main" outlines.png
press l l l l l l l  # round the cycle back to filled polygons

xdotool key ctrl+o
dialog=$(window "Open")
xdotool windowfocus --sync "$dialog"
sleep 0.5
xdotool type --delay 20 "$work/second.3ds"
press Return
dismiss_message
xdotool windowfocus --sync "$main"
press space
sleep 1
import -window "$main" second.png

# Options, Background...: the third choice, Gradient Color, and OK.
press alt+o b
form=$(window "Background Options")
xdotool windowfocus --sync "$form"
press Down Down Return
sleep 1
import -window "$main" gradient.png

# Full screen and back.
xdotool windowfocus --sync "$main"
press F11
sleep 0.7
import -window root fullscreen.png
press Escape
sleep 0.7
import -window "$main" windowed.png

# Frozen, File, Screenshot into shot.bmp, and the screen beside it.
xdotool windowfocus --sync "$main"
press space
sleep 0.5
press alt+f s
form=$(window "Save As")
xdotool windowfocus --sync "$form"
sleep 0.5
press ctrl+a
xdotool type --delay 20 "$work/shot.bmp"
press Return
for _ in $(seq 50); do [ -s shot.bmp ] && break; sleep 0.1; done
sleep 0.5
import -window "$main" frozen.png

# The key help and the frame rate on: the screen shows them, a screenshot
# saved now does not.
xdotool windowfocus --sync "$main"
press h f alt+f s
form=$(window "Save As")
xdotool windowfocus --sync "$form"
sleep 0.5
press ctrl+a
xdotool type --delay 20 "$work/shot_overlay.bmp"
press Return
for _ in $(seq 50); do [ -s shot_overlay.bmp ] && break; sleep 0.1; done
sleep 0.5
import -window "$main" frozen_overlay.png
xdotool windowfocus --sync "$main"
press h f

# Running again, View, Statistics: two looks a little more than a second apart.
xdotool windowfocus --sync "$main"
press space alt+v s
form=$(window "Statistics")
sleep 1.5
import -window "$form" stats1.png
sleep 1.2
import -window "$form" stats2.png
xdotool windowfocus --sync "$form"
press Escape

# File, Open of a scene with a large picture texture: the loading window
# is painted while it loads.
xdotool windowfocus --sync "$main"
xdotool key ctrl+o
dialog=$(window "Open")
xdotool windowfocus --sync "$dialog"
sleep 0.5
xdotool type --delay 20 "$work/huge.3ds"
press Return
loading=$(window "Loading Texture : huge.jpg")
sleep 0.3
import -window "$loading" loading.png
dismiss_message

# File, Exit by the access letters.
xdotool windowfocus --sync "$main"
press alt+f x
for _ in $(seq 100); do kill -0 "$viewer" 2>/dev/null || break; sleep 0.1; done
kill -0 "$viewer" 2>/dev/null && fail "the viewer did not close"
status=0
wait "$viewer" || status=$?
echo "$status" >status

# Reload on change: a new scene written over the one shown, then a broken
# one, twice, while the first message is up.
count_boxes() { { xdotool search --onlyvisible --name '^Korvane$' 2>/dev/null || true; } | wc -l; }
"$korvane" --watch --play watched.3ds >"$work/korvane_watch.out" 2>&1 &
viewer=$!
pids+=($viewer)
main=$(window "KoRVaNe RenDereR")
sleep 1
import -window "$main" watch1.png
cat watched_next.3ds >watched.3ds
sleep 1
import -window "$main" watch2.png
printf '0 0 0\r\n//0 0 255 (1)\r\n0 0 x\r\n' >watched.3ds
sleep 1
count_boxes >boxes1
printf '0 0 0\r\n//0 0 255 (1)\r\n0 0 x \r\n' >watched.3ds
sleep 1
count_boxes >boxes2
xdotool windowfocus --sync "$(window Korvane)"
press Return
sleep 0.7
count_boxes >boxes3
xdotool windowfocus --sync "$main"
press alt+f x
for _ in $(seq 100); do kill -0 "$viewer" 2>/dev/null || break; sleep 0.1; done
kill -0 "$viewer" 2>/dev/null && fail "the watching viewer did not close"
wait "$viewer" || true
