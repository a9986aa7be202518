#!/usr/bin/env bash
# The correlation print preview under a real X server, driven with xdotool: both pictures of the
# first report page carry ink, the scroll bar's up arrow on the first page stays there, and the
# thumb dragged beyond the end stops at the last page.
#   fcs_preview_xvfb.sh BUILD_DIR [DISPLAY_NUMBER]   (needs Xvfb, xdotool and ImageMagick)
set -euo pipefail
build=${1:?build directory}
display=:${2:-99}
work=$(mktemp -d)
Xvfb "$display" -screen 0 1280x1024x24 >"$work/xvfb.log" 2>&1 &
xvfb=$!
demo=
cleanup() {
    [ -n "$demo" ] && kill "$demo" 2>/dev/null || true
    kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
export DISPLAY=$display
sleep 1
QT_QPA_PLATFORM=xcb "$build/tests/fcs_windows_demo" --preview "$work" >"$work/out" 2>&1 &
demo=$!
for _ in $(seq 100); do grep -q '^page ' "$work/out" && break; sleep 0.2; done
read -r _ x y w h _ pages < <(grep '^scrollbar' "$work/out" | tail -1)
page() { sleep 0.6; grep '^page ' "$work/out" | tail -1 | cut -d' ' -f2; }
fail() { echo "FAIL: $*"; exit 1; }
[ "$(page)" = 0 ] || fail "the preview does not start on the first page"

# Ink where the two pictures lie: below the header, one above the other.
import -window root "$work/shot.png"
for band in 145 260; do
    mean=$(convert "$work/shot.png" -crop "290x100+$((x - 320))+$((y + band))" +repage \
        -colorspace gray -format '%[fx:mean]' info:)
    awk -v m="$mean" 'BEGIN { exit !(m < 0.995) }' || fail "no picture at +$band (mean $mean)"
done

cx=$((x + w / 2))
for _ in 1 2 3; do xdotool mousemove "$cx" "$((y + 7))" click 1; done
[ "$(page)" = 0 ] || fail "line up on the first page moved"

xdotool mousemove "$cx" "$((y + 30))" mousedown 1
xdotool mousemove "$cx" "$((y + h / 2))"
xdotool mousemove "$cx" 1010
xdotool mouseup 1
[ "$(page)" = "$((pages - 1))" ] || fail "thumb tracking beyond the end did not stop at the last page"
echo "preview under X: pictures drawn, scrolling stops at both ends ($pages pages)"
