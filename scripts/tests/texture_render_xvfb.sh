#!/usr/bin/env bash
# The 3-D window's transparency with textures on the offline instrument, as a person clicks it:
# kyr710 on its own X server (Xvfb, no window manager) with Mesa's OpenGL, driven with real
# pointer clicks through xdotool. A scanned two-channel z-stack's display bar opens the 3-D window
# ("3D"); the 3-D bar's transparency "Texture" draws the stack as blended textured slices in the
# channels' colours; the speed slider at its fastest draws the subsampled picture; the renderer
# choice's Direct3D draws it through the facade too; "Render Series" renders 4 views into a new
# recording.
# Usage: scripts/tests/texture_render_xvfb.sh [STAGE_FOLDER]   (default build/default/stage)
# KYR_XVFB_SHOTS=<folder> keeps the screenshots; KYR_XVFB_DISPLAY=<n> uses display :n.
# The clicks are at places inside the windows as they are laid out on a 1280 x 1024 screen.
set -euo pipefail
cd "$(dirname "$0")/../.."
OUT="${KYR_XVFB_SHOTS:-}"
[ -n "$OUT" ] && mkdir -p "$OUT"
walk_name=texture_render_xvfb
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
# The share of the picture's pixels that are the outline's near-black.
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
# The 3-D windows draw through Direct3D, as the renderer choice stores it.
mkdir -p "$KYR_REGISTRY_DIR"
cat >"$KYR_REGISTRY_DIR/HKEY_CURRENT_USER.reg" <<'EOF'
REGEDIT4

[HKEY_CURRENT_USER\Software]

[HKEY_CURRENT_USER\Software\Vebo Halmo Moru GmbH]

[HKEY_CURRENT_USER\Software\Vebo Halmo Moru GmbH\Ostra]

[HKEY_CURRENT_USER\Software\Vebo Halmo Moru GmbH\Ostra\RenderC3D]
"Renderer"="2"

EOF
walk_start_programs

expert="$(after 'Expert Mode' click "$(window 'Switchboard')" 49 336)"
# Two tracks: track 1 lit at 488 nm in the first channel's red, track 2 at 543 nm in green.
click "$expert" 116 40 # Acquire
config="$(after '^Configuration Control$' click "$expert" 150 95)"
click "$config" 31 34   # Multi Track
click "$config" 44 379  # Excitation of track 1
click "$config" 32 390  # 488 nm
click "$config" 330 350 # Close
click "$config" 172 267 # Add Track: track 2, selected
click "$config" 44 379
click "$config" 32 423 # 543 nm
click "$config" 330 350
click "$(after '^Channel Color Selection$' click "$config" 289 431)" 26 30  # its Ch1: off
click "$(after '^Channel Color Selection$' click "$config" 289 483)" 116 30 # its Ch2: green
click "$config" 401 34 # Close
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


# The share of the picture's pixels in the channels' colours: the first channel's red and the
# second's green, mixed by their intensities (none of the blue).
colour_share() { mean_of "${picture[@]}" '(r > b + 0.1 && g > b + 0.1) ? 1 : 0'; }
shows_channels() {
  at_least "$(colour_share)" 0.05 || {
    echo "the picture is not in the channels' colours: $(colour_share) of it"
    false
  }
}
# The mean difference of two kept pictures, 0..1.
difference() {
  convert "$work/$1.png" "$work/$2.png" -crop "${picture[2]}x${picture[3]}+${picture[0]}+${picture[1]}" \
    +repage -compose difference -composite -format '%[fx:mean]' info:
}

# "Texture" through Direct3D: the stack drawn as textured slices in the channels' colours.
click "$image" $((width - 111)) 207
wait_picture direct3d shows_channels

# The renderer choice ("Renderer" of the picture's menu) picks OpenGL in software: the same
# slices drawn through OpenGL.
xdotool mousemove --window "$image" 250 260 click 3
sleep 1
xdotool key Down Down Down Return
dialog="$(window '^3D Renderer$')"
read -r left top _ _ <<<"$(geometry_of "$dialog")"
click "$dialog" $((448 - left)) $((439 - top)) # OpenGl - Software
sleep 0.3
click "$dialog" $((719 - left)) $((601 - top)) # Ok
gone '^3D Renderer$'
same_as_direct3d() {
  if ! shows_channels >/dev/null || ! at_least 0.02 "$(difference opengl direct3d)"; then
    echo "OpenGL's picture is not Direct3D's: they differ by $(difference opengl direct3d)"
    false
  fi
}
wait_picture opengl same_as_direct3d
opengl="$(picture_hash)"

# The transparency speed slider at its fastest: the subsampled picture, another one.
xdotool mousemove --window "$image" 758 449 mousedown 1
xdotool mousemove --window "$image" 758 600 mouseup 1
subsampled() {
  if [ "$(picture_hash)" = "$opengl" ] || ! shows_channels >/dev/null; then
    echo "the fastest speed shows no other picture in the channels' colours"
    false
  fi
}
wait_picture fastest subsampled

# "Frame": the volume's outline in black is added.
outline_before="$(black_share)"
shows_outline() {
  at_least "$(black_share)" "$(awk -v b="$outline_before" 'BEGIN { print b + 0.002 }')" || {
    echo "Frame added no outline: $(black_share) of the picture is black, $outline_before before"
    false
  }
}
click "$image" $((width - 75)) 330
wait_picture frame shows_outline

# "Render Series": 4 views into a new recording, its first view a picture.
click "$image" $((width - 75)) 371
series="$(window 'Render Series')"
click "$series" 221 92 # 4
sleep 0.5
windows_before="$(shown_ids --name '^Unnamed')"
click "$series" 394 100 # Apply
rendered="$(new_window "$windows_before" 60 "Apply opened no window for the series" \
  --name '^Unnamed')"
xdotool windowmove "$rendered" 0 0
series_xy() {
  local lit
  lit="$(mean_of 20 20 440 500 '(r > b + 0.1 && g > b + 0.1) ? 1 : 0')"
  at_least "$lit" 0.05 || {
    echo "the series' xy view shows no picture in the channels' colours: $lit of it"
    false
  }
}
wait_picture series series_xy
echo "texture_render_xvfb: every step did what it says"
