#!/usr/bin/env bash
# The program's in-house controls on an X server of their own (Xvfb, no window manager), used as
# a person uses them: the screenshot shows the group header as a grey band with white text over
# its black shadow, the texture under a transparent label and the lamps in their colours; a real
# click toggles a check-list line's check and another selects a history line. The curve plot
# shows its dark green grid and boxes, the scan line in the colour an exclusive-or pen leaves,
# the rising focus caption and the green "Done" in its box.
# Usage: controls_look_xvfb.sh IRISETT_CONTROLS_LOOK   KYR_XVFB_SHOTS=<folder> keeps the shots.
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
  echo "controls_look_xvfb: $*" >&2
  [ -n "$OUT" ] && import -window root "$OUT/failed.png" || true
  cat "$work/look.out" >&2 || true
  exit 1
}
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
"$look" >"$work/look.out" 2>&1 &
look_pid=$!
until_line "ready"
sleep 0.3
import -window root "$work/form.png"
[ -n "$OUT" ] && cp "$work/form.png" "$OUT/form.png"
convert "$work/form.png" txt:- >"$work/form.txt"
grep -E '^(caption|label|lamp[0-9]|plot|message) ' "$work/look.out" >"$work/parts.txt"
python3 - "$work/form.txt" "$work/parts.txt" <<'PY' || fail "the screenshot's controls differ"
import re, sys
pixels = {}
for line in open(sys.argv[1]):
    m = re.match(r"(\d+),(\d+): \((\d+),(\d+),(\d+)", line)
    if m:
        x, y, r, g, b = map(int, m.groups())
        pixels[(x, y)] = (r, g, b)
parts = {}
for line in open(sys.argv[2]):
    name, x, y, w, h = line.split()
    parts[name] = tuple(map(int, (x, y, w, h)))
wrong = []
x, y, w, h = parts["caption"]
for row in range(1, 16):
    if pixels.get((x + 3, y + row)) != (128, 128, 128):
        wrong.append(f"band row {row}: {pixels.get((x + 3, y + row))}")
white = [(px, py) for px in range(x + 6, x + 120) for py in range(y + 1, y + 16)
         if pixels.get((px, py)) == (255, 255, 255)]
shadowed = [p for p in white if pixels.get((p[0] + 1, p[1] + 1)) in ((0, 0, 0), (255, 255, 255))]
if len(white) < 20 or len(shadowed) * 4 < len(white) * 3:
    wrong.append(f"caption text: {len(white)} white, {len(shadowed)} over their shadow")
x, y, w, h = parts["label"]
grey = sum(1 for px in range(x, x + w) for py in range(y, y + h)
           if (lambda p: p and p[0] == p[1] == p[2] and 196 <= p[0] <= 204)(pixels.get((px, py))))
if grey * 4 < w * h * 3:
    wrong.append(f"texture under the label: {grey} of {w * h}")
for name, colour in (("lamp0", (255, 0, 0)), ("lamp1", (0, 255, 0)), ("lamp2", (255, 255, 0))):
    x, y, w, h = parts[name]
    if pixels.get((x + h // 2 - 1, y + h // 2 + 1)) != colour:
        wrong.append(f"{name}: {pixels.get((x + h // 2 - 1, y + h // 2 + 1))}")
px, py, pw, ph = parts["plot"]
def at(x, y):
    return pixels.get((px + x, py + y))
if at(150, 75) != (0, 64, 32):
    wrong.append(f"plot background: {at(150, 75)}")
if at(100, 75) != (0, 170, 32) or at(12, 300) != (0, 170, 32):
    wrong.append(f"grid or box: {at(100, 75)} {at(12, 300)}")
line = sum(1 for x in range(pw) for y in range(ph) if at(x, y) in ((0, 191, 223), (0, 85, 223)))
if line < 400:
    wrong.append(f"scan line: {line} pixels")
caption = [(x, y) for x in range(10, 40) for y in range(300, 510) if at(x, y) == (0, 255, 0)]
if not caption or (max(y for _, y in caption) - min(y for _, y in caption)) < \
        4 * (max(x for x, _ in caption) - min(x for x, _ in caption) + 1):
    wrong.append(f"rising focus caption: {len(caption)} pixels")
mx, my, mw, mh = parts["message"]
box = [pixels.get((x, y)) for x in range(mx, mx + mw) for y in range(my, my + mh)]
if box.count((96, 160, 64)) * 2 < len(box) or box.count((0, 255, 0)) < 20:
    wrong.append(f"message box: {box.count((96, 160, 64))} box, {box.count((0, 255, 0))} text")
if wrong:
    print("\n".join(wrong))
    sys.exit(1)
PY

read -r cx cy cw ch <<<"$(field checkbox1 2-5)"
xdotool mousemove $((cx + cw / 2)) $((cy + ch / 2)) click 1
until_line "checked 1 1"
read -r hx hy hw hh <<<"$(field history1 2-5)"
xdotool mousemove $((hx + hw / 2)) $((hy + hh / 2)) click 1
until_line "selected 1"
