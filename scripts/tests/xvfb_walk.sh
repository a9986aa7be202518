# Sourced by the walks that use the program as a person does: kyr710 and mavik on a private X
# server (Xvfb, no window manager) with a home, registry and runtime folder of their own, and the
# ways to find the windows they show. A walk sets `walk_name` (for its messages) and may define
# `walk_failed` (what it keeps when a step fails) before it sources this file.
#   walk_begin [STAGE_FOLDER]   the stage (default build/default/stage), the work folder, clean-up
#   walk_start_x                the X server: display :$KYR_XVFB_DISPLAY when set, else a free one
#   walk_start_programs         registers mavik and starts kyr710 on the offline instrument
#   after, keys, text, click    a person's actions on the windows; geometry_of, a window's place
#   until_true, new_window      waiting for a condition, and for a window that was not there
#   walk_keep_shots             $shots: the folder of the walk's screenshots ($KYR_XVFB_SHOTS, else
#                               one in the work folder); `shot WINDOW NAME` keeps one there, and a
#                               failed step keeps the screen's unless the walk says otherwise
# shellcheck shell=bash

walk_begin() {
  stage="$(realpath "${1:-build/default/stage}")"
  work="$(mktemp -d)"
  xvfb_pid=""
  kyr_pid=""
  trap walk_cleanup EXIT
}

walk_cleanup() {
  [ -n "$kyr_pid" ] && kill "$kyr_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}

fail() {
  echo "${walk_name:-xvfb_walk}: $*" >&2
  if declare -F walk_failed >/dev/null; then walk_failed || true; fi
  echo "shown:" >&2
  shown >&2
  exit 1
}

# The names of the mapped windows, one a line.
shown() {
  local id
  for id in $(xdotool search --onlyvisible --name '.' 2>/dev/null); do
    xdotool getwindowname "$id" 2>/dev/null || true
  done
}

# The window whose whole name matches the pattern, once it is shown (at most 30 s).
window() {
  local id="" deadline=$((SECONDS + 30))
  while [ -z "$id" ]; do
    id="$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1 || true)"
    [ -n "$id" ] && break
    [ $SECONDS -ge $deadline ] && fail "no window '$1'"
    sleep 0.2
  done
  echo "$id"
}

# Waits until no window whose name matches the pattern is shown (at most 30 s).
gone() {
  local deadline=$((SECONDS + 30))
  while xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; do
    [ $SECONDS -ge $deadline ] && fail "window '$1' still shown"
    sleep 0.2
  done
}

# Runs the action until a window whose name matches the pattern shows (a click that came while
# the program still closed a dialog is not taken; a person clicks again): its id.
after() {
  local pattern="$1" id="" try deadline
  shift
  for try in 1 2 3 4 5; do
    "$@"
    deadline=$((SECONDS + 8))
    while [ $SECONDS -lt $deadline ]; do
      id="$(xdotool search --onlyvisible --name "$pattern" 2>/dev/null | head -n 1 || true)"
      [ -n "$id" ] && echo "$id" && return 0
      sleep 0.2
    done
  done
  fail "no window '$pattern' after $* ($try tries)"
}

# Waits until the condition (a command) holds, at most 60 s: message command...
until_true() {
  local what="$1" deadline=$((SECONDS + 60))
  shift
  until "$@"; do
    [ $SECONDS -ge $deadline ] && fail "$what"
    sleep 0.3
  done
}

# The ids of the shown windows that an `xdotool search` (its arguments) finds, sorted: what
# `new_window` tells a window that was not there before from.
shown_ids() { xdotool search --onlyvisible "$@" 2>/dev/null | sort || true; }
# The first window the search finds that is not among the ids (the output of shown_ids taken
# before), once it shows, at most `seconds`: ids seconds message search-arguments...
new_window() {
  local before="$1" seconds="$2" what="$3" id="" deadline
  shift 3
  deadline=$((SECONDS + seconds))
  while [ -z "$id" ]; do
    [ $SECONDS -ge $deadline ] && fail "$what"
    sleep 0.5
    id="$(comm -13 <(echo "$before") <(shown_ids "$@") | head -n 1)"
  done
  echo "$id"
}

# Keys typed into the window (given the focus first: there is no window manager to give it).
keys() {
  local id="$1"
  shift
  xdotool windowfocus --sync "$id"
  xdotool key "$@"
}

# Text typed into the window's focused field.
text() {
  xdotool windowfocus --sync "$1"
  xdotool type --delay 20 "$2"
}

# A left click at x y inside the window.
click() {
  xdotool mousemove --window "$1" "$2" "$3" click 1
}

# The window's rectangle: left top right bottom.
geometry_of() { # left top right bottom
  xdotool getwindowgeometry --shell "$1" |
    awk -F= '/^X=/{x=$2} /^Y=/{y=$2} /^WIDTH=/{w=$2} /^HEIGHT=/{h=$2} END{print x, y, x+w, y+h}'
}

walk_keep_shots() {
  shots="${KYR_XVFB_SHOTS:-$work/shots}"
  mkdir -p "$shots"
  # A screenshot of the window (root: the screen) as NAME.png in $shots.
  declare -F shot >/dev/null || shot() { import -window "$1" "$shots/$2.png"; }
  declare -F walk_failed >/dev/null || walk_failed() { shot root failed; }
}

walk_start_x() {
  if [ -n "${KYR_XVFB_DISPLAY:-}" ]; then
    Xvfb ":$KYR_XVFB_DISPLAY" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    export DISPLAY=":$KYR_XVFB_DISPLAY"
    for _ in $(seq 1 100); do
      xdpyinfo >/dev/null 2>&1 && break
      sleep 0.1
    done
  else
    exec 3>"$work/display"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 1 100); do
      [ -s "$work/display" ] && break
      sleep 0.1
    done
    [ -s "$work/display" ] || fail "Xvfb did not start"
    export DISPLAY=":$(head -n 1 "$work/display")"
  fi
  # The suite runs everything else offscreen and non-interactive; a walk is on the X server.
  unset QT_QPA_PLATFORM KYR_NONINTERACTIVE WAYLAND_DISPLAY
  export HOME="$work/home" KYR_REGISTRY_DIR="$work/registry" XDG_RUNTIME_DIR="$work/run"
  export XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config"
  mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
}

walk_start_programs() {
  "$stage/mavik" /register
  "$stage/kyr710" /DUMMY >"$work/kyr710.log" 2>&1 &
  kyr_pid=$!
}
