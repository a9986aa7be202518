#!/usr/bin/env bash
# The 3-D window's software modes on the offline instrument, as a person clicks them: kyr710 on
# its own X server (Xvfb, no window manager), driven with real pointer clicks through xdotool.
#   - Configuration Control gives the one track a second channel (Ch2, green); a z-stack of both
#     channels is scanned and saved into a new image database.
#   - The display bar opens the 3-D window ("3D"); the transparency "Voxel" draws the stack from
#     its voxels in both channels' colours, "Frame" adds the volume's outline; "Render Series"
#     renders 4 views turned about x into a new recording, exported as TIFF files that equal,
#     byte for byte, the engine's own rendering of the saved stack and the same views
#     (volume_series_check, with the walk's registry).
#   - The surface "Voxel" draws the stack's lit surface, another picture; a higher threshold for
#     Ch2 in the "Threshold" dialog draws another surface: green gives way, no red pixel changes,
#     and the window's picture is the engine's at the new threshold (the first view of the
#     surface series, which equals the engine's rendering); "Frame" adds the outline here too;
#     the series' gallery shows its views.
# Usage: scripts/tests/volume_render_xvfb.sh [STAGE_FOLDER]   (default build/default/stage)
# KYR_XVFB_SHOTS=<folder> keeps the screenshots; KYR_XVFB_DISPLAY=<n> uses display :n;
# KYR_VOLUME_SERIES_CHECK names the checking program (default: the build's tests folder beside
# the stage).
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
series_check="$(realpath "${KYR_VOLUME_SERIES_CHECK:-$stage/../tests/volume_series_check}")"
[ -x "$series_check" ] || fail "no checking program $series_check (build volume_series_check)"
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
named() { xdotool getwindowname "$1" 2>/dev/null | grep -Eq "$2"; }

# The picture of the 3-D window: its render rectangle, right of the rotation strips and above
# the lower ones, in screen pixels (the window at the screen's corner).
picture=(40 10 460 520)
red='(r > g + 0.15 && r > b + 0.15)'
green='(g > r + 0.15 && g > b + 0.15)'
# The share of the picture's pixels that are not the white background.
drawn_share() { mean_of "${picture[@]}" '(r < 0.95 || g < 0.95 || b < 0.95) ? 1 : 0'; }
# The shares that are of the red and of the green channel's colour.
red_share() { mean_of "${picture[@]}" "$red ? 1 : 0"; }
green_share() { mean_of "${picture[@]}" "$green ? 1 : 0"; }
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
# Both channels' colours in the picture, each on at least 2 % of it: what.
in_both_colours() {
  if ! at_least "$(red_share)" 0.02 || ! at_least "$(green_share)" 0.02; then
    echo "$1 is not in both channels' colours: $(red_share) red, $(green_share) green"
    false
  fi
}
# The series window's xy view shows a view: not the black of a plane not yet written.
series_xy() {
  local lit
  lit="$(mean_of 20 20 440 500 '(r > 0.1 || g > 0.1 || b > 0.1) ? 1 : 0')"
  at_least "$lit" 0.5 || {
    echo "the series' xy view shows no picture: $lit of it is not black"
    false
  }
}

# "Render Series" with 4 views and "Apply": the new recording's window (named after the stack),
# moved to the screen's corner once its xy view shows the first view.
render_series() {
  local series windows_before rendered
  series="$(after '^Render Series$' click "$image" $((width - 75)) 371)"
  click "$series" 221 92 # 4
  sleep 0.5
  windows_before="$(shown_ids --name '^(Stack|Unnamed)')"
  click "$series" 394 100 # Apply
  rendered="$(new_window "$windows_before" 60 "Apply opened no window for the series" \
    --name '^(Stack|Unnamed)')"
  click "$series" 394 35 # Close
  xdotool windowmove "$rendered" 0 0
  wait_picture "$1_xy" series_xy
  echo "$rendered"
}
# The series window exported as a raw data series of TIFF files $work/NAME000.tif ... (File >
# "Export Images"), as a person exports it; done once all four files stand still.
exported() {
  local sizes
  sizes="$(stat -c %s "$work/$1"00{0,1,2,3}.tif 2>/dev/null)" || return 1
  sleep 1
  [ "$sizes" = "$(stat -c %s "$work/$1"00{0,1,2,3}.tif 2>/dev/null)" ]
}
export_series() {
  local exporter
  xdotool windowfocus --sync "$1"
  click "$1" 200 200 # the active document: the one exported
  xdotool windowraise "$expert"
  # shellcheck disable=SC2016 # the menu's clicks are evaluated by `after`
  exporter="$(after '^Export Images and Data$' eval \
    'click "$expert" 19 8; xdotool key Down Down Down Down Down Down Return')"
  text "$exporter" "$work/$2.tif"
  xdotool key Return
  gone '^Export Images and Data$'
  until_true "the export of the series wrote no four files" exported "$2"
  xdotool windowraise "$1"
}
# The series' TIFF files against the engine's rendering of the saved stack: NAME MODE.
check_series() {
  "$series_check" "$work/IMAGES/Stack.kyr" "$2" "$work/$1"00{0,1,2,3}.tif >"$work/$1.check" 2>&1 ||
    fail "the $1 series differs from the engine's rendering: $(cat "$work/$1.check")"
  cat "$work/$1.check"
}

# "Frame" adds the volume's outline in black; off again, the picture is as it was before: name.
# The last screenshot shows the picture.
frame_on_and_off() {
  local before outline_before
  before="$(picture_hash)" outline_before="$(black_share)"
  shows_outline() {
    at_least "$(black_share)" "$(awk -v b="$outline_before" 'BEGIN { print b + 0.002 }')" || {
      echo "Frame added no outline: $(black_share) of the picture is black, $outline_before before"
      false
    }
  }
  shows_before() {
    [ "$(picture_hash)" = "$before" ] || {
      echo "Frame off did not take the outline away"
      false
    }
  }
  click "$image" $((width - 75)) 330
  wait_picture "$1_frame" shows_outline
  click "$image" $((width - 75)) 330
  wait_picture "$1_frame_off" shows_before
}

walk_start_x
walk_start_programs

expert="$(after 'Expert Mode' click "$(window 'Switchboard')" 49 336)"
# The image database the stack is saved into, made while the menu is in sight.
# shellcheck disable=SC2016 # the menu's clicks are evaluated by `after`
chooser="$(after '^Create New Database$' eval 'click "$expert" 19 8; xdotool key n')"
text "$chooser" "$work/kept.mdb"
xdotool key Return
xdotool windowmove "$(window '^kept\.mdb$')" 1300 0
# The one track's second channel: Ch2 in green.
click "$expert" 116 40 # Acquire
config="$(after '^Configuration Control$' click "$expert" 150 95)" # Config
click "$config" 150 34 # Single Track
click "$(after '^Channel Color Selection$' click "$config" 289 311)" 116 30 # Ch2: green
click "$config" 401 34 # Close
gone '^Configuration Control$'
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

# "Save": the stack of two channels into the database, its own image file beside it.
save="$(after '^Save Image and Parameter$' click "$image" 556 460)"
text "$save" "Stack"
click "$save" 397 21 # OK
until_true "the stack was not saved" named "$image" '^Stack$'
until_true "the saved stack has no image file" test -s "$work/IMAGES/Stack.kyr"
row="$(sqlite3 -cmd '.timeout 10000' -separator ' ' "file:$work/kept.mdb?mode=ro" \
  'SELECT ImagesWidth, ImagesHeight, ImagesNumberPlanes, ImagesNumberChannels FROM Recordings')"
[ "$row" = "512 512 20 2" ] || fail "the saved stack is '$row', not 512 512 20 2"

# The transparency "Voxel": the stack drawn from its voxels in both channels' colours.
shows_transparency() { in_both_colours "the transparency from voxels"; }
click "$image" $((width - 41)) 207
wait_picture transparency shows_transparency
transparency="$(picture_hash)"
frame_on_and_off transparency

# The transparency series, exported and held against the engine.
rendered="$(render_series transparency)"
export_series "$rendered" transparency
check_series transparency 4
# The check tells pictures apart: the transparency's files are not the surface engine's views.
told=0
"$series_check" "$work/IMAGES/Stack.kyr" 2 "$work"/transparency00{0,1,2,3}.tif >/dev/null 2>&1 ||
  told=$?
[ "$told" = 1 ] || fail "volume_series_check answered $told, not 1, for another series"
xdotool windowmove "$rendered" 1300 0
xdotool windowraise "$image"
xdotool windowfocus --sync "$image"

# The surface "Voxel": the lit surface, another picture than the transparency's.
shows_another() {
  if [ "$(picture_hash)" = "$transparency" ] || ! in_both_colours "the surface from voxels"; then
    echo "the surface from voxels shows no other picture: $(drawn_share) of it is drawn"
    false
  fi
}
click "$image" $((width - 41)) 84
wait_picture surface shows_another
surface="$(picture_hash)" surface_shot="$shot" green_before="$(green_share)"

# "Thresh.": Ch2's threshold a page higher (20 to 30 %): Ch2's surface lies deeper or is gone,
# so green gives way where it was and every red pixel stays red.
threshold="$(after '^Threshold$' click "$image" $((width - 40)) 125)"
click "$threshold" 176 70 # Ch2
click "$threshold" 200 37 # the slider, right of its handle
shows_threshold() {
  if [ "$(picture_hash)" = "$surface" ] || ! at_least "$green_before" "$(green_share)"; then
    echo "the threshold drew no other surface: $(green_share) green, $green_before before"
    false
  fi
}
wait_picture threshold shows_threshold
lost_red="$(convert "$surface_shot" "$shot" \
  -crop "${picture[2]}x${picture[3]}+${picture[0]}+${picture[1]}" +repage \
  -fx "(u.r > u.g + 0.15 && u.r > u.b + 0.15) && !(v.r > v.g + 0.15 && v.r > v.b + 0.15)" \
  -format '%[fx:mean * w * h]' info:)"
[ "$lost_red" = 0 ] || fail "Ch2's threshold changed $lost_red red pixels of Ch1's surface"
click "$threshold" 394 35 # Close
frame_on_and_off surface
import -window "$image" "$work/threshold_window.png"

# The surface series at the new threshold, exported and held against the engine; its first view
# is the window's picture, pixel for pixel (the render rectangle at 32, 0 in the window).
rendered="$(render_series surface)"
export_series "$rendered" surface
check_series surface 2
grep -q 'thresholds 0.2000 0.3000' "$work/surface.check" ||
  fail "the surface series is not at Ch2's new threshold: $(head -n 1 "$work/surface.check")"
other="$(convert "$work/threshold_window.png" -crop 480x542+32+0 +repage "$work/surface000.tif" \
  -fx 'u.r == v.r && u.g == v.g && u.b == v.b ? 0 : 1' -format '%[fx:mean * w * h]' info: \
  2>/dev/null)"
[ "$other" = 0 ] || fail "the window's picture differs from the engine's in $other pixels"

# The series' gallery: 4 pictures in both colours on the white background, the last turned by
# 30 degrees lit otherwise than the first.
rendered_width="$(width_of "$rendered")"
click "$rendered" $((rendered_width - 39)) 206 # Gallery
tile() { mean_of $(($1 - 30)) $(($2 - 30)) 60 60 "$3"; }
coloured="($red || $green) ? 1 : 0"
deadline=$((SECONDS + 30))
while :; do
  sleep 1
  screen series
  shown_tiles=0
  for centre in "120 146" "361 146" "120 417" "361 417"; do
    # shellcheck disable=SC2086
    at_least "$(tile $centre "$coloured")" 0.95 && shown_tiles=$((shown_tiles + 1))
  done
  [ "$shown_tiles" = 4 ] && break
  [ $SECONDS -ge $deadline ] && fail "the series' gallery shows $shown_tiles pictures of 4"
done
at_least "$(mean_of 220 20 40 480 '(r > 0.95 && g > 0.95 && b > 0.95) ? 1 : 0')" 0.95 ||
  fail "the series' pictures have no white background between them"
first="$(tile 120 146 'r + g')" last="$(tile 361 417 'r + g')"
[ "$first" != "$last" ] || fail "the series' last view is lit as its first: $first"
echo "volume_render_xvfb: every step did what it says"
