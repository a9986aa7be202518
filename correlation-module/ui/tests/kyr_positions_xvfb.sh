#!/usr/bin/env bash
# The picked-positions process test on an X server of its own (Xvfb), driven with the real
# pointer, with the screen showing the marks over the scan window kept as a PNG.
# Usage: kyr_positions_xvfb.sh FLUCTOR_KYR_PROCESS_TESTS   KYR_XVFB_SHOTS=<folder> keeps the shot.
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
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 1 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n 1 "$work/display")"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
out="${KYR_XVFB_SHOTS:-$work}"
mkdir -p "$out"
export KYR_POSITIONS_SHOT="$out/kyr_positions.png"
"$tests"
[ -s "$KYR_POSITIONS_SHOT" ] || { echo "no screenshot of the marks" >&2; exit 1; }
