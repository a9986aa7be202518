#!/usr/bin/env bash
# A correlation day on the offline instrument, as a person clicks it: kyr710 started from its
# folder with fresh settings (no registration run before it) on its own X server (Xvfb, no window
# manager), driven with real pointer clicks and keys through xdotool. Each correlation command of
# the expert window opens its window, from its page or its menu; a measurement started from
# Analyse TCV > Measure Method shows its live curves in the frame in front, named after the task,
# asks for the tube slider once and saves its ".fcs" by itself; File > Open TCV reopens that file
# with its curves drawn under the file's name; the pinhole panel's automatic adjustment reaches
# the pinhole library, registered by the program itself, which answers the offline instrument's
# "Can't adjust in dummy mode."; Exit leaves only the switchboard.
# Usage: scripts/tests/correlation_day_xvfb.sh [STAGE_FOLDER]   (default build/default/stage)
# The clicks are at places inside the windows as they are laid out on a 1280 x 1024 screen.
set -euo pipefail
cd "$(dirname "$0")/../.."
walk_name=correlation_day_xvfb
walk_failed() {
  if [ -n "${KYR_XVFB_SHOT:-}" ]; then
    import -window root "$KYR_XVFB_SHOT" || true
  fi
}
# shellcheck source=scripts/tests/xvfb_walk.sh
source scripts/tests/xvfb_walk.sh
walk_begin "${1:-}"

# The expert window's menu whose title is at x, and its n-th entry.
menu_entry() {
  click "$expert" "$1" 8
  sleep 0.6
  xdotool mousemove "$(($1 + 25))" "$((29 + 22 * ($2 - 1)))" click 1
}

# A page of the expert window by its selector's x, then the button at x on it.
page_button() {
  click "$expert" "$1" 40
  sleep 0.3
  click "$expert" "$2" 94
}

# The window's pixels of the colour, counted ("R,G,B").
pixels_of() {
  import -window "$1" -depth 8 txt:- 2>/dev/null | grep -c "($2)" || true
}

# Opens the window with the action, then closes it with Escape.
opens() {
  local name="$1" id
  shift
  id="$(after "$name" "$@")"
  keys "$id" Escape
  gone "$name"
}

# The windows stacked above `below` (xwininfo lists the children of the root top first).
stacked_above() {
  xwininfo -root -children | awk -v below="$(printf '0x%x' "$1")" '
    $1 ~ /^0x/ { if ($1 == below) exit; print $1 }'
}

walk_start_x
# Fresh settings and no registration: the program registers the servers it ships.
"$stage/kyr710" /DUMMY >"$work/kyr710.log" 2>&1 &
kyr_pid=$!

expert="$(after 'Expert Mode' click "$(window 'Switchboard')" 49 336)"

# The correlation commands of the expert window, each opening its window.
opens '^Laser Control$' menu_entry 373 1                  # Configuration-TCV > Laser
after '^Brevanto Control$' menu_entry 373 2 >/dev/null     # Configuration-TCV > Micro
click "$(window '^Brevanto Control$')" 567 37              # its Close
gone '^Brevanto Control$'
opens '^Pinhole Adjustment$' menu_entry 373 3              # Configuration-TCV > Adjust Pinhole
opens '^Beam Path Definition$' page_button 531 291         # Config TCV > Beampath
opens '^Carrier Definition$' menu_entry 373 5              # Configuration-TCV > Define Carrier
opens '^Settings$' menu_entry 516 5                        # Options > TCV Settings
opens '^TCV Hardware Settings$' menu_entry 516 6           # Options > TCV Collimator
opens '^Method Optimization$' menu_entry 267 4             # Analysis-TCV > Optimize Method

# Analyse TCV > Method: the first method is chosen.
selection="$(after '^Method Selection$' page_button 426 34)"
click "$selection" 60 36
click "$selection" 50 325
gone '^Method Selection$'

# Analysis-TCV > Select Carrier: the drives are initialised, the slider is asked for once (the
# camera needs the correlation position), and the carrier is orientated where it stands.
keys "$(after '^Warning$' menu_entry 267 2)" Return
slider="$(window '^Info message')"
keys "$slider" Return
gone '^Info message'
carrier="$(window '^Carrier Position$')"
click "$carrier" 514 56
sleep 0.5
click "$carrier" 525 56
sleep 0.5
click "$carrier" 589 568
gone '^Carrier Position$'

# Analysis-TCV > Measure Method, with every laser on, a task, every chamber and auto-save into
# the work folder. The dialog's buttons lie along its bottom, its fields by its width.
measure="$(after '^Method Measurement - ' menu_entry 267 3)"
read -r _ _ right bottom <<<"$(geometry_of "$measure")"
read -r left top _ _ <<<"$(geometry_of "$measure")"
width=$((right - left))
buttons=$((bottom - top - 22))
lasers="$(after '^Laser Control$' click "$measure" 222 "$buttons")"
for row in 46 60 73 88 101; do
  click "$lasers" 45 "$row"
  sleep 0.2
  click "$lasers" 26 260
  sleep 0.2
done
click "$lasers" 406 348
gone '^Laser Control$'
click "$measure" $((width * 55 / 100)) 50
text "$measure" "Day1"
click "$measure" $((width - 63)) 199        # Clear All
click "$measure" $((width / 2 - 44)) 303    # chamber A-1
click "$measure" 29 519               # Auto Save
click "$measure" 222 546
keys "$measure" ctrl+a
text "$measure" "$work"
keys "$measure" Tab
click "$measure" 50 "$buttons" # Start
frame="$(window '^Day1( [*])?$')"
# Live: the count rate is drawn in red while the measurement runs, in the frame in front.
deadline=$((SECONDS + 30))
until [ "$(pixels_of "$frame" '192,0,0')" -gt 20 ]; do
  [ $SECONDS -ge $deadline ] && fail "no curve drawn while measuring"
  sleep 0.5
done
stacked_above "$measure" | grep -qx "$(printf '0x%x' "$frame")" ||
  fail "the correlation frame is behind the Method Measurement dialog"
[ -z "$(xdotool search --onlyvisible --name '^Info message' 2>/dev/null)" ] ||
  fail "the slider was asked for again"
[ -z "$(xdotool search --onlyvisible --name '^kyr710$' 2>/dev/null)" ] ||
  fail "a window without its document's title"
for _ in $(seq 1 150); do
  [ -s "$work/Day1.fcs" ] && break
  sleep 0.2
done
[ -s "$work/Day1.fcs" ] || fail "the measurement saved no Day1.fcs"
click "$measure" $((width - 51)) "$buttons" # Close
gone '^Method Measurement - '

# Without a window manager the frame stays where it was placed, over the expert window: a person
# moves it aside.
xdotool windowmove "$frame" 300 420

# File > Open TCV (its button on the File page) reopens the file, drawn at once.
chooser="$(after '^Open$' page_button 13 512)"
keys "$chooser" ctrl+a
text "$chooser" "$work/Day1.fcs"
keys "$chooser" Return
reopened="$(window '^Day1.fcs$')"
deadline=$((SECONDS + 30))
until [ "$(pixels_of "$reopened" '192,0,0')" -gt 20 ]; do
  [ $SECONDS -ge $deadline ] && fail "the reopened file draws no curve"
  sleep 0.5
done

xdotool windowmove "$reopened" 340 440

# Maintain > Admin, the pinhole panel's automatic adjustment: the library answers.
password="$(after '^Enter Password$' page_button 842 701)"
text "$password" "Thimble"
keys "$password" Return
admin="$(window '^HardwareAdmin$')"
click "$admin" 232 47 # Pinhole
sleep 0.5
requirements="$(after '^Requirements for Adjustment$' click "$admin" 316 408)"
click "$requirements" 92 307 # OK
# The library's own box (every laser is on: "Can't adjust in dummy mode."), not the panel's
# error box of a library that cannot be created.
answer="$(window '^Automatical Adjustment$')"
[ -z "$(xdotool search --onlyvisible --name '^ERROR$' 2>/dev/null)" ] ||
  fail "the pinhole adjustment library was not reached"
keys "$answer" Return
gone '^Automatical Adjustment$'

# The hardware control program's error log of the stage's moves is put away with its Cancel.
for id in $(xdotool search --onlyvisible --name '^Error Log$' 2>/dev/null); do
  click "$id" 149 295
done
gone '^Error Log$'

# Exit: only the switchboard stays.
click "$expert" 13 40
sleep 0.3
click "$expert" 19 8
sleep 0.5
xdotool key x
# A question about the adjustment's line scan, should it ask, is answered No.
deadline=$((SECONDS + 30))
while xdotool search --onlyvisible --name 'Expert Mode' >/dev/null 2>&1; do
  [ $SECONDS -ge $deadline ] && fail "Exit left expert mode open"
  question="$(xdotool search --onlyvisible --name '^KYR 710$' 2>/dev/null | head -n 1 || true)"
  [ -n "$question" ] && click "$question" 105 83
  sleep 0.2
done
deadline=$((SECONDS + 15))
until [ "$(shown)" = "KYR 710  Switchboard" ]; do
  [ $SECONDS -ge $deadline ] && fail "after Exit: $(shown | tr '\n' ',')"
  sleep 0.2
done
echo "correlation_day_xvfb: every step did what it says"
