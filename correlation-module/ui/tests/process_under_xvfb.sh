#!/usr/bin/env bash
# A process test of the module on an X server of its own (Xvfb): the same run as offscreen, with
# the real pointer, and the screenshots it is asked for kept as PNGs.
# Usage: process_under_xvfb.sh TESTS VARIABLE=name.png...   Each variable is set to a file in the
# shot folder (KYR_XVFB_SHOTS=<folder> keeps them); the run fails when one is missing, unless its
# entry ends in "?" (VARIABLE=name.png?).
# KYR_XVFB_DISPLAY=:N starts the server on that display instead of the first free one.
set -euo pipefail
tests="$(realpath "$1")"
shift
work="$(mktemp -d)"
xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
if [ -n "${KYR_XVFB_DISPLAY:-}" ]; then
  echo "${KYR_XVFB_DISPLAY#:}" >"$work/display"
  Xvfb "$KYR_XVFB_DISPLAY" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  sleep 1
else
  exec 3>"$work/display"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
fi
for _ in $(seq 1 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n 1 "$work/display")"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
out="${KYR_XVFB_SHOTS:-$work}"
mkdir -p "$out"
required=()
for shot in "$@"; do
  name="${shot#*=}"
  export "${shot%%=*}=$out/${name%\?}"
  [ "$name" = "${name%\?}" ] && required+=("$out/$name")
done
"$tests"
for file in "${required[@]}"; do
  [ -s "$file" ] || { echo "no screenshot $file" >&2; exit 1; }
done
