# Sourced by the scripts that drive the programs' windows: starts a private
# virtual X display and points DISPLAY at it.
#   start_display NAME SIZE WORKDIR
# NAME prefixes the messages; the display's number and log go to WORKDIR.
# The caller keeps the server's process id in its `pids` array, to end it.
# The display number is Xvfb's own free choice, and the server must not
# reset when its last client goes.
start_display() {
  local name=$1 size=$2 work=$3 display=""
  command -v Xvfb >/dev/null || { echo "$name: Xvfb is not installed (scripts/install-deps.sh installs it)" >&2; exit 3; }
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$work/display" >"$work/xvfb.out" 2>&1 &
  pids+=($!)
  for _ in $(seq 100); do
    display=$(tr -d '[:space:]' <"$work/display" 2>/dev/null || true)
    [ -n "$display" ] && break
    sleep 0.1
  done
  [ -n "$display" ] || { echo "$name: Xvfb did not start" >&2; cat "$work/xvfb.out" >&2; exit 4; }
  export DISPLAY=":$display" QT_QPA_PLATFORM=xcb
}

# The ids of the windows xdotool search finds, given its options. A window
# that goes away while xdotool looks at it stops that look with an X error;
# the look is then made again.
#   search_windows OPTION...
search_windows() {
  local out
  for _ in $(seq 20); do
    out=$(xdotool search "$@" 2>&1 || true)
    case $out in *"X Error"*) continue ;; esac
    grep -E '^[0-9]+$' <<<"$out" || true
    return 0
  done
  return 1
}

# The id of the first window whose name matches PATTERN, looked for every
# tenth of a second for 20 seconds at most; the remaining words are further
# options of xdotool search (--onlyvisible, say).
#   find_window PATTERN [OPTION...]
find_window() {
  local pattern=$1 id
  shift
  for _ in $(seq 200); do
    id=$(search_windows "$@" --name "$pattern" | head -1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}
