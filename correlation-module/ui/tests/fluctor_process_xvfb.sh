#!/usr/bin/env bash
# The module's process test on an X server of its own (Xvfb): the same run as offscreen, with
# the screens of the Method Selection dialog with its rows, of the Carrier Position dialog and of
# the Pinhole Adjustment dialog kept as PNGs.
# Usage: fluctor_process_xvfb.sh FLUCTOR_PROCESS_TESTS   KYR_XVFB_SHOTS=<folder> keeps the shots.
set -euo pipefail
tests="$(realpath "$1")"
work="$(mktemp -d)"
xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 1 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n 1 "$work/display")"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
out="${KYR_XVFB_SHOTS:-$work}"
mkdir -p "$out"
export FLUCTOR_SELECTION_SHOT="$out/method_selection.png"
export FLUCTOR_BEAM_PATH_SHOT="$out/beam_path.png"
export FLUCTOR_CARRIER_POSITION_SHOT="$out/carrier_position.png"
export FLUCTOR_PINHOLE_SHOT="$out/pinhole_adjustment.png"
"$tests"
[ -s "$FLUCTOR_SELECTION_SHOT" ] || { echo "no screenshot of the selection dialog" >&2; exit 1; }
[ -s "$FLUCTOR_CARRIER_POSITION_SHOT" ] || { echo "no screenshot of the carrier position dialog" >&2; exit 1; }
[ -s "$FLUCTOR_PINHOLE_SHOT" ] || { echo "no screenshot of the pinhole adjustment dialog" >&2; exit 1; }
