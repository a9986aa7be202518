#!/usr/bin/env bash
# Runs a command on an X server of its own (Xvfb on a free display, one 1280x1024 screen of 24
# bits) with Qt's X platform and Mesa's software OpenGL: the tests that need an OpenGL context.
# The listing of a test binary (--gtest_list_tests) runs without one, offscreen.
# Usage: scripts/tests/run_under_xvfb.sh COMMAND [ARGUMENT...]
set -euo pipefail

for arg in "$@"; do
  if [ "$arg" = --gtest_list_tests ]; then
    QT_QPA_PLATFORM=offscreen exec "$@"
  fi
done

work="$(mktemp -d)"
chmod 700 "$work"
xvfb_pid=""
cleanup() {
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
exec 3>&-
for _ in $(seq 1 400); do
  [ -s "$work/display" ] && break
  sleep 0.05
done
if [ ! -s "$work/display" ]; then
  echo "run_under_xvfb: Xvfb did not start" >&2
  cat "$work/xvfb.log" >&2
  exit 1
fi

export DISPLAY=":$(head -n 1 "$work/display")"
export QT_QPA_PLATFORM=xcb
export LIBGL_ALWAYS_SOFTWARE=1
export XDG_RUNTIME_DIR="$work"
# Qt's X platform brings libdbus, whose start-up buffer a sanitized binary reports as a leak at
# exit: a run by hand takes the leak checker's exceptions too (ctest hands them in already).
case "${LSAN_OPTIONS:-}" in
  *suppressions=*) ;;
  *)
    suppressions="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/cmake/lsan_suppressions.txt"
    export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$suppressions"
    ;;
esac
"$@"
