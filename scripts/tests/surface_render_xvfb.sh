#!/usr/bin/env bash
# The 3-D window's triangle modes on the offline instrument, as a person clicks them: kyr710 on
# its own X server (Xvfb, no window manager), driven with real pointer clicks through xdotool.
# Channel 2 is switched on in green in the beam path ("Config", "Ch 2"), a z-stack of both
# channels is scanned, and its display bar opens the 3-D window ("3D"). The 3-D bar's "Triangle"
# draws each channel's thinned surface in its colour (red and green), "Precise" streams them, a
# threshold typed into the threshold dialog ("Thresh.") draws another picture, "Frame" adds the
# volume's outline, and "Render Series" in "Triangle" renders 4 views of the kept meshes into a
# new recording, whose gallery shows them in both colours and whose TIFF files (File > Export),
# read back through libtiff, hold both colours, the first view red above green.
# Usage: scripts/tests/surface_render_xvfb.sh [STAGE_FOLDER]   (default build/default/stage)
# KYR_XVFB_SHOTS=<folder> keeps the screenshots; KYR_XVFB_DISPLAY=<n> uses display :n.
# The clicks are at places inside the windows as they are laid out on a 1280 x 1024 screen.
set -euo pipefail
cd "$(dirname "$0")/../.."
OUT="${KYR_XVFB_SHOTS:-}"
[ -n "$OUT" ] && mkdir -p "$OUT"
walk_name=surface_render_xvfb
walk_failed() { [ -n "$OUT" ] && import -window root "$OUT/failed.png"; }
# shellcheck source=scripts/tests/xvfb_walk.sh
source scripts/tests/xvfb_walk.sh
walk_begin "${1:-}"
click() { xdotool mousemove --window "$1" "$2" "$3" click 1; sleep 0.3; }
# A click at x y of the screen (for windows found by their place).
click_screen() { xdotool mousemove "$1" "$2" click 1; sleep 0.3; }

# A screenshot of the whole screen into $work/<name>.png (and the shots folder when given).
screen() {
  shot="$work/$1.png"
  import -window root "$shot"
  [ -n "$OUT" ] && cp "$shot" "$OUT/$1.png"
  true
}
# The mean of a channel expression over a rectangle of the last screenshot, 0..1: x y w h fx.
mean_of() {
  convert "$shot" -crop "$3x$4+$1+$2" +repage -fx "$5" -format '%[fx:mean]' info:
}
at_least() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a >= b) }'; }
width_of() { xdotool getwindowgeometry --shell "$1" | awk -F= '/^WIDTH=/{print $2}'; }

# The picture of the 3-D window: its render rectangle, right of the rotation strips and above
# the lower ones, in screen pixels (the window at the screen's corner).
picture=(40 10 460 520)
red='(r > g + 0.3 && r > b + 0.3) ? 1 : 0'
green='(g > r + 0.3 && g > b + 0.3) ? 1 : 0'
red_share() { mean_of "${picture[@]}" "$red"; }
green_share() { mean_of "${picture[@]}" "$green"; }
black_share() { mean_of "${picture[@]}" '(r < 0.1 && g < 0.1 && b < 0.1) ? 1 : 0'; }
picture_hash() {
  convert "$shot" -crop "${picture[2]}x${picture[3]}+${picture[0]}+${picture[1]}" +repage \
    -format '%#' info:
}
# Waits until the picture shows what the check (a function) asks, at most 90 s: name check; the
# check's message is its output when it fails at the deadline.
wait_picture() {
  local deadline=$((SECONDS + 90))
  while :; do
    sleep 1
    screen "$1"
    "$2" >/dev/null && break
    [ $SECONDS -ge $deadline ] && fail "$("$2")"
  done
}
# Waits until the picture stays the same for 3 s (a drawing that has ended), at most 90 s.
settle() {
  local before="" deadline=$((SECONDS + 90))
  screen "$1"
  while [ "$(picture_hash)" != "$before" ]; do
    [ $SECONDS -ge $deadline ] && fail "the picture '$1' still changes after 90 s"
    before="$(picture_hash)"
    sleep 3
    screen "$1"
  done
}

walk_start_x
walk_start_programs

expert="$(after 'Expert Mode' click "$(window 'Switchboard')" 49 336)"
click "$expert" 116 40 # Acquire
# Config: the beam path's Ch 2 on, in green (the colour dialog's third button), then Close.
click "$expert" 154 95 # Config
sleep 2
click_screen 289 445 # Ch 2
window 'Channel Color Selection' >/dev/null
click_screen 439 449 # green
gone 'Channel Color Selection'
click_screen 401 167 # Close
scan="$(after '^Scan Control$' click "$expert" 213 95)" # Scan
click "$scan" 231 63 # Z Stack
sleep 1
image="$(after 'Unnamed' click "$scan" 399 241)" # Start
xdotool windowmove "$image" 0 0

# The display bar's "3D" (taken once the stack is scanned): the window grows by the 3-D bar.
xy_width="$(width_of "$image")"
deadline=$((SECONDS + 120))
until [ "$(width_of "$image")" -gt $((xy_width + 100)) ]; do
  [ $SECONDS -ge $deadline ] && fail "the 3-D window did not open"
  click "$image" $((xy_width - 39)) 410 # 3D
  sleep 3
done
width="$(width_of "$image")"

# "Triangle" and "Precise": both channels' surfaces in their colours.
shows_both() {
  if ! at_least "$(red_share)" 0.02 || ! at_least "$(green_share)" 0.02; then
    echo "the surfaces are not both shown: red $(red_share), green $(green_share) of the picture"
    false
  fi
}
click "$image" $((width - 111)) 84 # Triangle
wait_picture triangle shows_both
settle triangle
triangle_red="$(red_share)" triangle_green="$(green_share)"
click "$image" $((width - 111)) 123 # Precise
wait_picture precise shows_both
settle precise
awk -v a="$triangle_red" -v b="$(red_share)" -v c="$triangle_green" -v d="$(green_share)" \
  'BEGIN { exit !(a - b < 0.05 && b - a < 0.05 && c - d < 0.05 && d - c < 0.05) }' ||
  fail "Precise covers other regions than Triangle: red $(red_share) against $triangle_red," \
    "green $(green_share) against $triangle_green"

# "Frame": the volume's outline in black is added (where the boxes of the surfaces do not lie
# on it: some 50 pixels at least).
outline_before="$(black_share)"
shows_outline() {
  at_least "$(black_share)" "$(awk -v b="$outline_before" 'BEGIN { print b + 0.0002 }')" || {
    echo "Frame added no outline: $(black_share) of the picture is black, $outline_before before"
    false
  }
}
click "$image" $((width - 75)) 330 # Frame
wait_picture frame shows_outline
click "$image" $((width - 75)) 330 # Frame off again

# "Thresh.": the current channel's threshold typed as 95 % draws another picture in Triangle.
click "$image" $((width - 111)) 84 # Triangle
wait_picture triangle_again shows_both
settle triangle_again
before="$(picture_hash)"
click "$image" $((width - 41)) 123 # Thresh.
sleep 1
xdotool mousemove 1118 38 click --repeat 3 1
xdotool type --delay 50 "95"
xdotool key Return
changed() {
  [ "$(picture_hash)" != "$before" ] || {
    echo "the threshold of 95 drew no other picture"
    false
  }
}
wait_picture threshold changed
settle threshold
xdotool mousemove 1118 38 click --repeat 3 1
xdotool type --delay 50 "20"
xdotool key Return
wait_picture threshold_back shows_both
settle threshold_back

# "Render Series" in Triangle: 4 views of the kept meshes into a new recording of 4 planes,
# shown as a gallery of 4 pictures holding both colours.
click "$image" $((width - 75)) 371
series="$(window 'Render Series')"
windows_before="$(xdotool search --onlyvisible --class '.' 2>/dev/null | sort)"
click "$series" 221 92 # 4
sleep 0.5
click "$series" 394 100 # Apply
rendered=""
deadline=$((SECONDS + 60))
while [ -z "$rendered" ]; do
  [ $SECONDS -ge $deadline ] && fail "Apply opened no window for the series"
  sleep 0.5
  rendered="$(comm -13 <(echo "$windows_before") \
    <(xdotool search --onlyvisible --name 'Unnamed' 2>/dev/null | sort) | head -n 1)"
done
xdotool windowmove "$rendered" 0 0
series_xy() {
  local r g
  r="$(mean_of 20 20 440 500 "$red")" g="$(mean_of 20 20 440 500 "$green")"
  if ! at_least "$r" 0.01 || ! at_least "$g" 0.01; then
    echo "the series' xy view does not show both surfaces: red $r, green $g"
    false
  fi
}
wait_picture series_xy series_xy
rendered_width="$(width_of "$rendered")"
click "$rendered" $((rendered_width - 39)) 206 # Gallery
tile() { mean_of $(($1 - 100)) $(($2 - 100)) 200 200 "$3"; }
deadline=$((SECONDS + 60))
while :; do
  sleep 1
  screen series
  shown_tiles=0
  for centre in "120 146" "361 146" "120 417" "361 417"; do
    # shellcheck disable=SC2086
    at_least "$(tile $centre "$red")" 0.005 && at_least "$(tile $centre "$green")" 0.005 &&
      shown_tiles=$((shown_tiles + 1))
  done
  [ "$shown_tiles" = 4 ] && break
  [ $SECONDS -ge $deadline ] && fail "the series' gallery shows $shown_tiles pictures of 4 in both colours"
done

# File > Export of the series (the active image window) as TIFF files, one a view, read back
# through libtiff (ImageMagick's TIFF coder): each view holds both colours, and the first (seen
# straight on) the second channel's green over most of its picture, below the first's red.
xdotool windowraise "$expert"
sleep 0.5
# shellcheck disable=SC2016 # expanded by eval
exporter="$(after '^Export Images and Data$' eval 'click "$expert" 19 8; xdotool key Down Down Down Down Down Down Return')"
xdotool windowfocus --sync "$exporter"
xdotool type --delay 20 "$work/series.tif"
xdotool key Return
deadline=$((SECONDS + 60))
until [ -s "$work/series003.tif" ]; do
  [ $SECONDS -ge $deadline ] && fail "the export wrote no file of the fourth view"
  sleep 0.5
done
gone '^Export Images and Data$'
# The mean of a channel expression over a TIFF file (its private tag is left unread quietly).
share() { convert "$1" "${@:3}" -fx "$2" -format '%[fx:mean]' info: 2>/dev/null; }
for view in 0 1 2 3; do
  file="$work/series00$view.tif"
  [ -n "$OUT" ] && cp "$file" "$OUT/"
  r="$(share "$file" "$red")" g="$(share "$file" "$green")"
  if ! at_least "$r" 0.01 || ! at_least "$g" 0.05; then
    fail "the exported view $view holds red $r and green $g of its picture"
  fi
done
read -r w h < <(identify -format '%w %h\n' "$work/series000.tif" 2>/dev/null)
top="$(share "$work/series000.tif" "$red" -crop "${w}x$((h / 4))+0+0" +repage)"
bottom="$(share "$work/series000.tif" "$green" -crop "${w}x$((h / 4))+0+$((h / 2))" +repage)"
if ! at_least "$top" 0.05 || ! at_least "$bottom" 0.3; then
  fail "the first exported view is not red above green: red $top at the top, green $bottom below"
fi
echo "surface_render_xvfb: every step did what it says"
