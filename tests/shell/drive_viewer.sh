#!/usr/bin/env bash
# Drives the viewer on a private virtual X display, as a user would, and
# saves what the screen shows:
#   drive_viewer.sh KORVANE WORKDIR DESKTOP_ENTRY
# WORKDIR holds first.3ds and second.3ds; the viewer starts in WORKDIR
# (its log goes there) with first.3ds, then opens second.3ds through
# File, Open. Screenshots of the main window go to WORKDIR:
#   running1.png, running2.png  the scene after SPACE, and once it has turned
#   outlines.png                after L (outlines only)
#   second.png                  the second scene, running
#   gradient.png                after choosing the gradient background
#   frozen.png                  frozen, right after File, Screenshot saved shot.bmp
#   stats1.png, stats2.png      the statistics window, and once it has moved on
#   loading.png                 the "Loading Texture" window while held.3ds
#                               (a picture texture held.jpg) is being read; the
#                               load waits (KORVANE_TEST_HOLD_LOAD) until then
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
#   watch1.png, watch2.png      before and after watched.3ds was rewritten
#                               from watched_next.3ds
#   boxes1, boxes2, boxes3      how many message boxes are on the screen
#                               once a broken file was read, after it was
#                               written broken again, and once it was read
#                               again after the box was closed
# Then the viewer is started twice as the desktop starts it, by the Exec
# line of DESKTOP_ENTRY (the viewer's desktop entry):
#   desktop_file.png            with second.3ds for %f (a file manager), once
#                               the scene is drawn; desktop_boxes: how many
#                               message boxes are up then
#   empty.png                   without a file (the menu): the empty window
#                               with its hint; File, Screenshot of it saved
#                               empty_shot.bmp
#   keyhelp.png                 the empty window after H (the key help)
# Every step waits for what it needs (a window, a file, a picture, a log
# line), each wait bounded by about ten seconds; a picture that never shows
# what was waited for is kept as it was last, for the test to judge.
set -euo pipefail
korvane=$1 work=$2 desktop=$3
here=$(cd "$(dirname "$0")" && pwd)
# In sanitizer builds, leave the libraries under Qt alone.
export TSAN_OPTIONS="${TSAN_OPTIONS:+$TSAN_OPTIONS:}suppressions=$here/../../tools/tests/tsan_qt.supp"
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$here/../support/lsan.supp"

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
  find_window "^$1\$" --onlyvisible || fail "no window \"$1\""
}

press() {  # keys, one by one, slower than the viewer's key rate gate
  for k in "$@"; do xdotool key "$k"; sleep 0.3; done
}

# Screenshots of window $1 into $2, every tenth of a second, until the check
# (the remaining words, given the new picture and the one before) passes.
shoot_until() {
  local win=$1 out=$2 prev="$2.before.png"
  shift 2
  rm -f "$prev"
  for _ in $(seq 100); do
    if import -window "$win" "$out" 2>/dev/null; then
      "$@" "$out" "$prev" && break
      cp "$out" "$prev"
    fi
    sleep 0.1
  done
  rm -f "$prev"
}
same() { compare -metric AE "$1" "$2" null: 2>/dev/null; }
steady() { [ -f "$2" ] && same "$1" "$2"; }                  # as the picture before
differs() { ! same "$1" "$2"; }                                 # REF: not REF
steady_not() { differs "$1" "$2" && steady "$2" "$3"; }         # REF: steady, not REF
same_size() { [ "$(identify -format %wx%h "$1")" = "$(identify -format %wx%h "$2")" ]; }
colour_count() { convert "$1" -alpha off -fill black +opaque "#$2" -fill white -opaque "#$2" -format '%[fx:round(mean*w*h)]' info:; }
has() {  # HEX MIN [HEX MIN ...] picture before: more than MIN pixels of each colour
  local n=$(($# - 2)) pic=${*: -2:1} i
  for ((i = 1; i < n; i += 2)); do
    [ "$(colour_count "$pic" "${!i}")" -gt "${@:i+1:1}" ] || return 1
  done
}
light_in_frame() {  # the light pixels of the frame's place in a picture of the initial window
  local h
  h=$(identify -format %h "$1")
  convert "$1" -crop "435x326+50+$((h - 327))" +repage -colorspace gray -threshold 50% \
    -format '%[fx:round(mean*w*h)]' info:
}
has_light() { [ "$(light_in_frame "$2")" -gt "$1" ]; }  # MIN picture before
steady_has() { steady "${@: -2:1}" "${@: -1}" && has "$@"; }  # as has, and steady
until_true() {  # command...: runs it every tenth of a second until it succeeds, 10 s at most
  for _ in $(seq 100); do "$@" && return 0; sleep 0.1; done
  return 1
}
shown() { [ -n "$(search_windows --onlyvisible --name "^$1\$")" ]; }
gone() { ! shown "$1"; }
logged() { [ "$(grep -c "^$1" korvane.log 2>/dev/null)" -ge "$2" ]; }  # text, how often

count_boxes() { search_windows --onlyvisible --name '^Korvane$' | wc -l; }

save_screenshot() {  # File, Screenshot of the main window $main into WORKDIR/$1
  xdotool windowfocus --sync "$main"
  press alt+f s
  local form
  form=$(window "Save As")
  xdotool windowfocus --sync "$form"
  press ctrl+a
  xdotool type --delay 20 "$work/$1"
  press Return
  until_true test -s "$1" || fail "no $1"
  until_true gone "Save As" || fail "the Save As dialog stays"
}

close_viewer() {  # File, Exit by the access letters; waits until $viewer has ended
  xdotool windowfocus --sync "$main"
  press alt+f x
  for _ in $(seq 100); do kill -0 "$viewer" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$viewer" 2>/dev/null && fail "$1 did not close"
  status=0
  wait "$viewer" || status=$?
}

dismiss_message() {  # the modal "Press SPACE" box
  local box
  box=$(window "Korvane")
  xdotool windowfocus --sync "$box"
  press Return
}

cd "$work"
# Texture loads go on only while the release file exists.
export KORVANE_TEST_HOLD_LOAD="$work/release_load"
touch release_load
"$korvane" first.3ds >"$work/korvane.out" 2>&1 &
viewer=$!
pids+=($viewer)
main=$(window "KoRVaNe RenDereR")
dismiss_message
xdotool windowfocus --sync "$main"
press space
shoot_until "$main" running1.png has 285AC8 500
shoot_until "$main" running2.png differs running1.png

# A still picture costs a frame per display refresh, no more.
press z
shoot_until "$main" drag1.png steady
ticks() { awk '{print $14 + $15}' "/proc/$viewer/stat"; }
t0=$(ticks)
sleep 3
t1=$(ticks)
echo $(( (t1 - t0) * 100 / ($(getconf CLK_TCK) * 3) )) >still_cpu

# The still picture, turned by a drag with the left button.
xdotool mousemove --window "$main" 200 200 mousedown 1
for x in 220 240 260 280 300; do xdotool mousemove --window "$main" "$x" 210; sleep 0.05; done
xdotool mouseup 1
shoot_until "$main" drag2.png differs drag1.png
press z

press l
shoot_until "$main" outlines.png has 00FA00 100
press l l l l l l l  # round the cycle back to filled polygons

xdotool key ctrl+o
dialog=$(window "Open")
xdotool windowfocus --sync "$dialog"
xdotool type --delay 20 "$work/second.3ds"
press Return
dismiss_message
xdotool windowfocus --sync "$main"
press space
shoot_until "$main" second.png has FF0000 1000

# Options, Background...: the third choice, Gradient Color, and OK.
press alt+o b
form=$(window "Background Options")
xdotool windowfocus --sync "$form"
press Down Down Return
shoot_until "$main" gradient.png has 6E2F05 400 1A8D00 400

# Full screen and back.
xdotool windowfocus --sync "$main"
press F11
shoot_until root fullscreen.png has 6E2F05 1000
press Escape
shoot_until "$main" windowed.png same_size gradient.png

# Frozen, File, Screenshot into shot.bmp, and the screen beside it.
xdotool windowfocus --sync "$main"
press space
save_screenshot shot.bmp
shoot_until "$main" frozen.png steady

# The key help and the frame rate on: the screen shows them, a screenshot
# saved now does not.
xdotool windowfocus --sync "$main"
press h f
save_screenshot shot_overlay.bmp
shoot_until "$main" frozen_overlay.png steady_not frozen.png
xdotool windowfocus --sync "$main"
press h f

# Running again, View, Statistics: a look once it is painted, and one once
# it has moved on.
xdotool windowfocus --sync "$main"
press space alt+v s
form=$(window "Statistics")
shoot_until "$form" stats1.png steady_has AAAACC 1000
shoot_until "$form" stats2.png steady_not stats1.png
xdotool windowfocus --sync "$form"
press Escape

# File, Open of a scene with a picture texture: the loading window is
# painted while it loads; the load is held until it has been looked at.
xdotool windowfocus --sync "$main"
rm release_load
xdotool key ctrl+o
dialog=$(window "Open")
xdotool windowfocus --sync "$dialog"
xdotool type --delay 20 "$work/held.3ds"
press Return
loading=$(window "Loading Texture : held.jpg")
shoot_until "$loading" loading.png has AAAACC 8533
touch release_load
until_true gone "Loading Texture : held.jpg" || fail "the loading window stays after the load"
dismiss_message

close_viewer "the viewer"
echo "$status" >status

# Reload on change: a new scene written over the one shown, then a broken
# one, twice, while the first message is up.
"$korvane" --watch --play watched.3ds >"$work/korvane_watch.out" 2>&1 &
viewer=$!
pids+=($viewer)
main=$(window "KoRVaNe RenDereR")
shoot_until "$main" watch1.png has FF0000 1000
cat watched_next.3ds >watched.3ds
shoot_until "$main" watch2.png has 0000FF 1000
printf '0 0 0\r\n//0 0 255 (1)\r\n0 0 x\r\n' >watched.3ds
until_true shown Korvane || fail "no message box for the broken scene"
count_boxes >boxes1
# Written broken again while the box is up: the watch waits for the box.
# Each read on change is logged once it is over, a failure it tells only
# once its box was closed, so the third line means that the second broken
# file was read and said nothing.
printf '0 0 0\r\n//0 0 255 (1)\r\n0 0 x \r\n' >watched.3ds
count_boxes >boxes2
xdotool windowfocus --sync "$(window Korvane)"
press Return
until_true logged "Read on change" 3 || fail "the scene written broken again was not read, or told again"
count_boxes >boxes3
close_viewer "the watching viewer"

# Started as the desktop starts it: the desktop entry's command, with the
# file a file manager opens for %f, or with none from the menu.
read -ra exec_line <<<"$(sed -n 's/^Exec=//p' "$desktop")"
launch() {  # the file for %f, or nothing
  local args=() word
  for word in "${exec_line[@]:1}"; do
    if [ "$word" = %f ]; then args+=("$@"); else args+=("$word"); fi
  done
  "$korvane" "${args[@]}" >"$work/korvane_desktop.out" 2>&1 &
  viewer=$!
  pids+=($viewer)
  main=$(window "KoRVaNe RenDereR")
}
[ "${exec_line[0]:-}" = korvane ] || fail "the desktop entry does not start korvane: ${exec_line[*]}"
launch "$work/second.3ds"
shoot_until "$main" desktop_file.png has FF0000 1000
count_boxes >desktop_boxes
close_viewer "the viewer started with a file from the desktop"

launch
shoot_until "$main" empty.png has_light 100
save_screenshot empty_shot.bmp
xdotool windowfocus --sync "$main"
press h
shoot_until "$main" keyhelp.png steady_not empty.png
close_viewer "the viewer started from the desktop's menu"
