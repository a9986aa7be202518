#!/usr/bin/env bash
# The module's look program on an X server of its own (Xvfb, no window manager), its dialog
# modal over a main window as the user interface opens it, used as a person uses it: a band
# dragged with the real pointer over rows B-C and columns 2-4 of the 8 x 12 map marks those six
# chambers (green on the screenshot, every other chamber white); the power slider, clicked and
# stepped with the End and Home keys, shows 100 % and 0.1 %; the modal dialog is no transient of
# the main window (so it has a task-bar button of its own); a double click on the camera picture
# closes it with OK.
# Usage: fluctor_look_xvfb.sh FLUCTOR_LOOK   KYR_XVFB_SHOTS=<folder> keeps the screenshots.
set -euo pipefail
look="$(realpath "$1")"
OUT="${KYR_XVFB_SHOTS:-}"
work="$(mktemp -d)"
[ -n "$OUT" ] && mkdir -p "$OUT"
xvfb_pid=""
look_pid=""
cleanup() {
  [ -n "$look_pid" ] && kill "$look_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "fluctor_look_xvfb: $*" >&2
  [ -n "$OUT" ] && import -window root "$OUT/failed.png" || true
  cat "$work/look.out" >&2 || true
  exit 1
}
# Waits up to 30 s for a line of the look program's output.
until_line() {
  local deadline=$((SECONDS + 30))
  until grep -qx -- "$1" "$work/look.out" 2>/dev/null; do
    [ $SECONDS -ge $deadline ] && fail "no line '$1'"
    sleep 0.1
  done
}
field() { grep -m1 "^$1 " "$work/look.out" | cut -d' ' -f"$2"; }

exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 1 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(head -n 1 "$work/display")"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
export HOME="$work/home" XDG_RUNTIME_DIR="$work/run" XDG_CONFIG_HOME="$work/config"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
"$look" --modal >"$work/look.out" 2>&1 &
look_pid=$!
until_line "chamber 95 .*"

read -r x0 y0 x1 y1 <<<"$(field band 2-5)"
xdotool mousemove "$x0" "$y0" mousedown 1
sleep 0.2
xdotool mousemove $(((x0 + x1) / 2)) $(((y0 + y1) / 2))
sleep 0.2
xdotool mousemove "$x1" "$y1" mouseup 1
until_line "marked 6"
sleep 0.5
import -window root "$work/band.png"
[ -n "$OUT" ] && cp "$work/band.png" "$OUT/band.png"
read -r mx my mw mh <<<"$(field map 2-5)"
convert "$work/band.png" -crop "${mw}x${mh}+${mx}+${my}" +repage txt:- >"$work/map.txt"
grep '^chamber ' "$work/look.out" >"$work/chambers.txt"
python3 - "$work/map.txt" "$work/chambers.txt" <<'PY' || fail "the screenshot's chambers differ"
import re, sys
pixels = {}
for line in open(sys.argv[1]):
    m = re.match(r"(\d+),(\d+): \((\d+),(\d+),(\d+)", line)
    if m:
        x, y, r, g, b = map(int, m.groups())
        pixels[(x, y)] = (r, g, b)
marked = {13, 14, 15, 25, 26, 27}  # B-2 ... B-4, C-2 ... C-4
wrong = []
for line in open(sys.argv[2]):
    _, i, x, y = line.split()
    i, x, y = int(i), int(x), int(y)
    want = (0, 128, 0) if i in marked else (255, 255, 255)
    if pixels.get((x, y)) != want:
        wrong.append(f"chamber {i} at ({x}, {y}) is {pixels.get((x, y))}, not {want}")
print("\n".join(wrong) or "96 chambers as marked")
sys.exit(1 if wrong else 0)
PY

read -r sx sy <<<"$(field slider 2-3)"
# A click on the slider gives it the focus (and steps it); End and Home take it to its ends.
xdotool mousemove "$sx" "$sy" click 1
sleep 0.3
xdotool key End
until_line "power 100 %"
xdotool key Home
until_line "power 0.1 %"
[ -n "$OUT" ] && import -window root "$OUT/slider.png"

dialog="$(xdotool search --name '^Carrier Look$' | head -n 1)"
[ -n "$dialog" ] || fail "no window 'Carrier Look'"
xprop -id "$dialog" WM_TRANSIENT_FOR | grep -q "not found" ||
  fail "the modal dialog is a transient: $(xprop -id "$dialog" WM_TRANSIENT_FOR)"
read -r cx cy <<<"$(field camera 2-3)"
xdotool mousemove "$cx" "$cy" click --repeat 2 --delay 80 1
until_line "closed 1"
# The program ends by itself once its dialog closed, and cleanly.
deadline=$((SECONDS + 30))
while kill -0 "$look_pid" 2>/dev/null; do
  [ $SECONDS -ge $deadline ] && fail "the look program did not end after its dialog closed"
  sleep 0.1
done
status=0
wait "$look_pid" || status=$?
look_pid=""
[ "$status" -eq 0 ] || fail "the look program ended with status $status"
echo "fluctor_look_xvfb: band, slider and camera as a person uses them"
