#!/usr/bin/env bash
# The 3-D window's software modes on the offline instrument, as a person clicks them: kyr710 on
# its own X server (Xvfb, no window manager), driven with real pointer clicks through xdotool. A
# scanned z-stack's display bar opens the 3-D window ("3D"); the 3-D bar's transparency "Voxel"
# draws the stack from its voxels in the channel's colour, "Frame" adds the volume's outline and
# the surface "Voxel" draws the stack's lit surface, another picture; "Render Series" renders 4
# views turned about x into a new recording, whose gallery shows them.
# Usage: scripts/tests/volume_render_xvfb.sh [STAGE_FOLDER]   (default build/default/stage)
# KYR_XVFB_SHOTS=<folder> keeps the screenshots; KYR_XVFB_DISPLAY=<n> uses display :n.
# The clicks are at places inside the windows as they are laid out on a 1280 x 1024 screen.
set -euo pipefail
cd "$(dirname "$0")/../.."
OUT="${KYR_XVFB_SHOTS:-}"
[ -n "$OUT" ] && mkdir -p "$OUT"
walk_name=volume_render_xvfb
walk_failed() { [ -n "$OUT" ] && import -window root "$OUT/failed.png"; }
# shellcheck source=scripts/tests/xvfb_walk.sh
source scripts/tests/xvfb_walk.sh
walk_begin "${1:-}"
click() { xdotool mousemove --window "$1" "$2" "$3" click 1; sleep 0.3; }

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
# The share of the picture's pixels that are not the white background.
drawn_share() { mean_of "${picture[@]}" '(r < 0.95 || g < 0.95 || b < 0.95) ? 1 : 0'; }
# The share that are of the red channel's colour: red above green and blue.
red_share() { mean_of "${picture[@]}" '(r > g + 0.15 && r > b + 0.15) ? 1 : 0'; }
# The share that are the outline's near-black.
black_share() { mean_of "${picture[@]}" '(r < 0.1 && g < 0.1 && b < 0.1) ? 1 : 0'; }
# The picture's pixels, as a hash, to tell two pictures apart.
picture_hash() {
  convert "$shot" -crop "${picture[2]}x${picture[3]}+${picture[0]}+${picture[1]}" +repage \
    -format '%#' info:
}
# Waits until the picture shows what the check (a function) asks, at most 60 s: name check; the
# check's message is its output when it fails at the deadline.
wait_picture() {
  local deadline=$((SECONDS + 60))
  while :; do
    sleep 1
    screen "$1"
    "$2" >/dev/null && break
    [ $SECONDS -ge $deadline ] && fail "$("$2")"
  done
}

walk_start_x
walk_start_programs

expert="$(after 'Expert Mode' click "$(window 'Switchboard')" 49 336)"
click "$expert" 116 40 # Acquire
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
screen opened

# The transparency "Voxel": the stack drawn from its voxels in the channel's red.
shows_red() {
  at_least "$(red_share)" 0.05 || {
    echo "the transparency from voxels shows no red picture: $(red_share) of it is red"
    false
  }
}
click "$image" $((width - 41)) 207
wait_picture transparency shows_red
transparency="$(picture_hash)"
outline_before="$(black_share)"

# "Frame": the volume's outline in black is added.
shows_outline() {
  at_least "$(black_share)" "$(awk -v b="$outline_before" 'BEGIN { print b + 0.002 }')" || {
    echo "Frame added no outline: $(black_share) of the picture is black, $outline_before before"
    false
  }
}
click "$image" $((width - 75)) 330
wait_picture frame shows_outline
click "$image" $((width - 75)) 330 # Frame off again

# The surface "Voxel": the lit surface, another picture than the transparency's.
shows_another() {
  if [ "$(picture_hash)" = "$transparency" ] || ! at_least "$(drawn_share)" 0.05; then
    echo "the surface from voxels shows no other picture: $(drawn_share) of it is drawn"
    false
  fi
}
click "$image" $((width - 41)) 84
wait_picture surface shows_another
at_least "$(red_share)" 0.05 || fail "the surface from voxels is not in the channel's red"

# "Render Series" opens the series dialog; 4 views turned about x and "Apply" render the series
# into a new recording of 4 planes, shown as a gallery: 4 red pictures on the white background,
# the last turned by 30 degrees lit otherwise than the first.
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
# Its xy view shows the first view once the job has written it: red, not the black of a plane
# not yet written.
series_xy() {
  local lit
  lit="$(mean_of 20 20 440 500 '(r > 0.1 || g > 0.1 || b > 0.1) ? 1 : 0')"
  at_least "$lit" 0.5 || {
    echo "the series' xy view shows no picture: $lit of it is not black"
    false
  }
}
wait_picture series_xy series_xy
rendered_width="$(width_of "$rendered")"
click "$rendered" $((rendered_width - 39)) 206 # Gallery
tile() { mean_of $(($1 - 30)) $(($2 - 30)) 60 60 "$3"; }
red='(r > 0.6 && g < 0.2 && b < 0.2) ? 1 : 0'
deadline=$((SECONDS + 30))
while :; do
  sleep 1
  screen series
  shown_tiles=0
  for centre in "120 146" "361 146" "120 417" "361 417"; do
    # shellcheck disable=SC2086
    at_least "$(tile $centre "$red")" 0.95 && shown_tiles=$((shown_tiles + 1))
  done
  [ "$shown_tiles" = 4 ] && break
  [ $SECONDS -ge $deadline ] && fail "the series' gallery shows $shown_tiles red pictures of 4"
done
at_least "$(mean_of 220 20 40 480 '(r > 0.95 && g > 0.95 && b > 0.95) ? 1 : 0')" 0.95 ||
  fail "the series' pictures have no white background between them"
first_red="$(tile 120 146 r)" last_red="$(tile 361 417 r)"
[ "$first_red" != "$last_red" ] || fail "the series' last view is lit as its first: red $first_red"
echo "volume_render_xvfb: every step did what it says"
