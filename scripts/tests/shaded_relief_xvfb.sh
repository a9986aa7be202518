#!/usr/bin/env bash
# The 2.5-D window's "Shaded" relief on the offline instrument, as a person clicks it: kyr710 on
# its own X server (Xvfb with Mesa, no window manager), driven with real pointer clicks and keys
# through xdotool. A scanned image's display bar opens the 2.5-D window; "Shaded" on its bar
# shows the relief lit through OpenGL (the default material is yellow with no blue in it, so the
# relief's pixels have none either); a drag turns it and draws it anew; the mode's menu opens
# "3D Renderer", whose "OpenGl - Software" and OK write "Renderer" = 0 into "Render3D"; the menu's
# "Render properties" raise the light in its long form, which lights the relief more brightly;
# the print preview holds the shaded relief, drawn off screen; a z-stack's topography shows its
# height relief lit in its own "Shaded"; Exit ends the program.
# Usage: scripts/tests/shaded_relief_xvfb.sh [STAGE_FOLDER]   (default build/default/stage)
# KYR_XVFB_SHOTS=<folder> keeps the screenshots; KYR_XVFB_DISPLAY=<n> uses display :n.
# The clicks are at places inside the windows as they are laid out on a 1280 x 1024 screen.
set -euo pipefail
cd "$(dirname "$0")/../.."
OUT="${KYR_XVFB_SHOTS:-}"
[ -n "$OUT" ] && mkdir -p "$OUT"
walk_name=shaded_relief_xvfb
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
# The relief's middle: a 40 x 40 square at the centre of the relief's pane (the window's left
# part, left of its bars), in screen pixels. The relief is centred in its pane, whose height is
# the window's less the status line: as tall as the bars beside it need.
relief_square() {
  read -r left top _ bottom <<<"$(geometry_of "$image")"
  echo $((left + 280)) $(((top + bottom) / 2 - 40)) 40 40
}
# The share of the relief square's pixels that are lit yellow: the material's green to red of
# 210 to 255 (a red palette, grey, black and white are not), no blue.
lit_share() {
  # shellcheck disable=SC2046
  mean_of $(relief_square) "$lit_yellow"
}
lit_yellow='(r > 0.06 && b < 0.02 && g > 0.7 * r && g < 0.95 * r) ? 1 : 0'
# The relief square's mean red.
red_of() {
  # shellcheck disable=SC2046
  mean_of $(relief_square) 'r'
}
at_least() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a >= b) }'; }

walk_start_x
walk_start_programs

expert="$(after 'Expert Mode' click "$(window 'Switchboard')" 49 336)"
click "$expert" 116 40 # Acquire
scan="$(after '^Scan Control$' click "$expert" 213 95)" # Scan
image="$(after 'Unnamed' click "$scan" 399 241)" # Single

# The display bar's "2.5 D" (taken once the scan is done): the window grows by the 2.5-D bar;
# its Profile mode is drawn.
# The bars' buttons are found from the window's right edge: the window takes the width the
# image needs.
width_of() { xdotool getwindowgeometry --shell "$1" | awk -F= '/^WIDTH=/{print $2}'; }
sleep 2
xy_width="$(width_of "$image")"
for try in 1 2 3 4 5 6; do
  click "$image" $((xy_width - 39)) 372
  sleep 3
  [ "$(width_of "$image")" -gt $((xy_width + 200)) ] && break
  [ "$try" = 6 ] && fail "the 2.5-D window did not open"
done
screen profile
[ "$(lit_share)" = 0 ] || fail "the Profile relief has yellow in it"

# "Shaded" on the 2.5-D bar (its rightmost button): the relief is lit.
read -r _ _ right _ <<<"$(geometry_of "$image")"
read -r left _ _ _ <<<"$(geometry_of "$image")"
xdotool mousemove --window "$image" $((right - left - 40)) 42 click 1
deadline=$((SECONDS + 30))
while :; do
  sleep 1
  screen shaded
  at_least "$(lit_share)" 0.9 && break
  [ $SECONDS -ge $deadline ] && fail "Shaded shows no lit relief: $(lit_share) of the middle is lit"
done
dark="$(red_of)"

# A drag upwards and to the right turns and tips the relief: another picture, still lit.
read -r square_left square_top _ _ <<<"$(relief_square)"
before="$(convert "$shot" -crop "300x200+$((square_left - 130))+$((square_top - 80))" +repage \
  -format '%#' info:)"
xdotool mousemove $((square_left + 20)) $((square_top + 20)) mousedown 1
for i in $(seq 1 15); do
  xdotool mousemove $((square_left + 20 + i * 8)) $((square_top + 20 - i * 6))
  sleep 0.1
done
xdotool mouseup 1
sleep 3
screen dragged
after_drag="$(convert "$shot" -crop "300x200+$((square_left - 130))+$((square_top - 80))" +repage \
  -format '%#' info:)"
[ "$before" != "$after_drag" ] || fail "the drag drew no new picture"

# The mode's menu (a right click on the relief): "Renderer" opens "3D Renderer"; the software
# OpenGL and OK.
read -r left top _ _ <<<"$(geometry_of "$image")"
menu_x=$((left + 260)) menu_y=$((top + 350))
renderer="$(after '^3D Renderer$' bash -c "xdotool mousemove $menu_x $menu_y click 3; sleep 1;
  xdotool mousemove $((menu_x + 50)) $((menu_y + 32)) click 1")"
click "$renderer" 24 39 # OpenGl - Software
click "$renderer" 295 201 # Ok
gone '^3D Renderer$'
grep -A3 'Render3D\]' "$KYR_REGISTRY_DIR"/*.reg* 2>/dev/null | grep -q '"Renderer"="0"' ||
  fail "OK wrote no \"Renderer\" = 0 into \"Render3D\""
sleep 2
screen software
at_least "$(lit_share)" 0.9 || fail "the software OpenGL shows no lit relief"

# "Render properties": the long form, the light raised to 45 degrees; the relief is brighter.
properties="$(after '^3D Rendering$' bash -c "xdotool mousemove $menu_x $menu_y click 3; sleep 1;
  xdotool mousemove $((menu_x + 50)) $((menu_y + 10)) click 1")"
click "$properties" 394 102 # Define
sleep 1
click "$properties" 266 344 # the light's elevation
xdotool key End BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace
xdotool type --delay 50 45
xdotool key Tab
sleep 3
click "$properties" 394 35 # Close
gone '^3D Rendering$'
sleep 2
screen raised
bright="$(red_of)"
at_least "$bright" "$(awk -v d="$dark" 'BEGIN { print d + 0.2 }')" ||
  fail "the raised light left the relief as dark: red $dark, then $bright"

# The print preview ("Prev" on the display bar) holds the shaded relief, rendered off screen.
read -r _ _ right _ <<<"$(geometry_of "$image")"
click "$image" $((right - left - 325)) 493
sleep 4
screen preview
read -r left top _ _ <<<"$(geometry_of "$image")"
at_least "$(mean_of $((left + 10)) $((top + 10)) 330 450 '(r > 0.3 && b < 0.05) ? 1 : 0')" 0.02 ||
  fail "the print preview shows no shaded relief"

# A z-stack into a new window, its topography ("Topo" on the display bar, once the stack is
# scanned) and the topography bar's 3D > "Shaded": the height relief lit through OpenGL.
xdotool windowmove "$image" 450 500
sleep 0.5
click "$scan" 231 63 # Z Stack
sleep 1
# The stack's window is found as the one that was not there before (its title is not to be
# relied on while it is scanned).
windows_before="$(shown_ids --class '.')"
click "$scan" 399 85 # New
click "$scan" 399 241 # Start
stack="$(new_window "$windows_before" 30 "Start opened no window for the stack" --class '.')"
xdotool windowmove "$stack" 0 0
stack_width="$(width_of "$stack")"
deadline=$((SECONDS + 120))
until [ "$(width_of "$stack")" -gt $((stack_width + 200)) ]; do
  [ $SECONDS -ge $deadline ] && fail "the stack's topography did not open"
  click "$stack" $((stack_width - 39)) 452 # Topo
  sleep 3
done
# A person makes the window larger (with a window manager they would drag its corner).
xdotool windowsize "$stack" 1200 650
xdotool windowmove "$stack" 0 0
sleep 1
three_d_x=$((1200 - 62)) three_d_y=180
for try in 1 2 3 4 5; do
  click "$stack" $three_d_x $three_d_y # 3D
  sleep 1
  click "$stack" $((three_d_x + 73)) $((three_d_y + 51)) # Shaded
  sleep 3
  screen topography
  shaded_topography="$(mean_of 250 300 40 40 "$lit_yellow")"
  at_least "$shaded_topography" 0.9 && break
  [ "$try" = 5 ] && fail "the topography's Shaded shows no lit relief: $shaded_topography lit"
done

# File > Exit (the image windows moved off the expert window's menu first, as a person drags
# them), the images not saved; the switchboard's Exit ends the program.
xdotool windowmove "$image" 450 300
xdotool windowmove "$stack" 300 400
sleep 0.5
box="$(after '^KYR 710$' bash -c "xdotool mousemove --window $expert 19 8 click 1; sleep 0.5;
  xdotool key x")"
while [ -n "$box" ]; do
  click "$box" 105 83 # No
  sleep 1
  box="$(xdotool search --onlyvisible --name '^KYR 710$' 2>/dev/null | head -n 1 || true)"
done
gone 'Unnamed'
click "$(window 'Switchboard')" 508 402 # Exit
for _ in $(seq 1 150); do
  kill -0 "$kyr_pid" 2>/dev/null || break
  sleep 0.2
done
kill -0 "$kyr_pid" 2>/dev/null && fail "kyr710 did not end"
kyr_pid=""
echo "shaded_relief_xvfb: every step did what it says"
