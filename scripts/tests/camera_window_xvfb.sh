#!/usr/bin/env bash
# The "Camera" window on the offline instrument, as a person clicks it: kyr710 on its own X
# server (Xvfb, no window manager), driven with real pointer clicks and keys through xdotool.
# Acquire > Camera opens the window (a first start on the offline instrument takes the simulated
# grabber, without a box); "Setup" shows its choice painted and keeps the simulated grabber with
# its first camera and channel; the quarter frame
# size puts the region in the middle of the sensor. The screenshot then shows the red region
# frame at the rectangle the window's model predicts, inside the preview's black frame, and the
# four grab buttons with their pictures.
# Usage: scripts/tests/camera_window_xvfb.sh [STAGE_FOLDER]   (default build/default/stage)
# KYR_XVFB_SHOTS=<folder> keeps the screenshot; KYR_XVFB_DISPLAY=<n> uses display :n.
# The clicks are at places inside the windows as they are laid out on a 1280 x 1024 screen.
set -euo pipefail
cd "$(dirname "$0")/../.."
OUT="${KYR_XVFB_SHOTS:-}"
[ -n "$OUT" ] && mkdir -p "$OUT"
walk_name=camera_window_xvfb
walk_failed() { [ -n "$OUT" ] && import -window root "$OUT/failed.png"; }
# shellcheck source=scripts/tests/xvfb_walk.sh
source scripts/tests/xvfb_walk.sh
walk_begin "${1:-}"
click() { xdotool mousemove --window "$1" "$2" "$3" click 1; sleep 0.3; }
keys() {
  local id="$1"
  shift
  xdotool windowfocus --sync "$id"
  xdotool key --delay 80 "$@"
  sleep 0.3
}
# The colour of the screenshot's pixel at x y, as "r,g,b".
pixel() {
  convert "$shot" -crop "1x1+$1+$2" -depth 8 txt:- | awk 'NR==2{gsub(/[()]/,"",$2); print $2}' |
    cut -d, -f1-3
}

walk_start_x
walk_start_programs

expert="$(window 'Switchboard')"
click "$expert" 49 336
expert="$(window 'Expert Mode')"
click "$expert" 116 40 # Acquire
click "$expert" 513 95 # Camera
camera="$(window '^Camera$')"
sleep 1
[ -z "$(xdotool search --onlyvisible --name '^KYR 710$' 2>/dev/null)" ] ||
  fail "a box came up with the Camera window"
xdotool windowmove "$camera" 400 300
sleep 0.3

# Setup: the simulated grabber is the last driver; its first camera and channel.
click "$camera" 373 20
setup="$(window '^Camera Setup$')"
sleep 1
# The box is painted: its face is not of one colour.
import -window "$setup" "$work/setup.png"
[ -n "$OUT" ] && cp "$work/setup.png" "$OUT/camera_setup.png"
[ "$(convert "$work/setup.png" -format '%k' info:)" -gt 2 ] || fail "Camera Setup is not painted"
click "$setup" 160 20 # the frame grabber list
keys "$setup" End Return
keys "$setup" Tab Home Tab Home Return
gone '^Camera Setup$'
sleep 0.5
click "$camera" 222 111 # "192 x 144"
sleep 0.5

shot="$work/camera.png"
import -window root "$shot"
[ -n "$OUT" ] && cp "$shot" "$OUT/camera_window.png"

eval "$(xdotool getwindowgeometry --shell "$camera")"
# The preview at (120, 160), 138 x 103 inside the window; the region of 192 x 144 on the 768 x 576
# sensor, centred: left 120 + 138 x 288 / 768 = 171, right 120 + 138 x 480 / 768 = 206, top
# 160 + 103 x 216 / 576 = 198, bottom 160 + 103 x 360 / 576 = 224.
red="255,0,0"
for at in "171 210" "205 210" "187 198" "187 223"; do
  set -- $at
  [ "$(pixel $((X + $1)) $((Y + $2)))" = "$red" ] || fail "no red frame at $at: $(pixel $((X + $1)) $((Y + $2)))"
done
[ "$(pixel $((X + 187)) $((Y + 210)))" != "$red" ] || fail "the region is filled"
[ "$(pixel $((X + 120)) $((Y + 160)))" = "0,0,0" ] || fail "no black preview frame"
[ "$(pixel $((X + 257)) $((Y + 262)))" = "0,0,0" ] || fail "no black preview frame corner"
# The grab buttons' pictures: the stop square is red, the camera and film strip dark.
[ "$(pixel $((X + 396)) $((Y + 119)))" = "200,0,0" ] || fail "no stop picture"
echo "camera_window_xvfb: ok"
