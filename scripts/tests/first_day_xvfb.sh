#!/usr/bin/env bash
# A first day on the offline instrument, as a person clicks it: kyr710 on its own X server
# (Xvfb, no window manager), driven with real pointer clicks and keys through xdotool. A scan's
# image window saves through its select bar's Save (which, without a database, says so), the
# answers of "Close All Image Windows" do what they say (Cancel keeps, Yes saves into a new
# image database and closes, No closes), Macro Control's SaveAs writes a ".kvb" that Load reads
# back, the macro editor and its host window open clear of the expert window, and Exit leaves no
# window of the session on the screen: only the switchboard, then nothing.
# Usage: scripts/tests/first_day_xvfb.sh [STAGE_FOLDER]   (default build/default/stage)
# The clicks are at places inside the windows as they are laid out on a 1280 x 1024 screen.
set -euo pipefail
cd "$(dirname "$0")/../.."
walk_name=first_day_xvfb
walk_failed() {
  if [ -n "${KYR_XVFB_SHOT:-}" ] && command -v import >/dev/null; then
    import -window root "$KYR_XVFB_SHOT" || true
  fi
}
# shellcheck source=scripts/tests/xvfb_walk.sh
source scripts/tests/xvfb_walk.sh
walk_begin "${1:-}"

# Opens the expert window's menu at x (File 19, Window 578) and takes its entry by its key.
menu() {
  click "$(window 'Expert Mode')" "$1" 8
  sleep 0.5
  xdotool key "$2"
}

# A person moves the window aside (with a window manager they would drag it).
aside() {
  xdotool windowmove "$(window "$1")" "$2" "$3"
}

# The question box's buttons.
answer() {
  local box
  box="$(window '^KYR 710$')"
  case "$1" in
    yes) click "$box" 39 83 ;;
    no) click "$box" 105 83 ;;
    cancel) click "$box" 172 83 ;;
  esac
}

scan_image() {
  after 'Unnamed' click "$(window '^Scan Control$')" 399 241 >/dev/null # Single
  aside 'Unnamed' 300 300
}

walk_start_x
walk_start_programs

# Expert mode, offline.
expert="$(after 'Expert Mode' click "$(window 'Switchboard')" 49 336)"
click "$expert" 116 40 # Acquire
after '^Scan Control$' click "$expert" 213 95 >/dev/null # Scan
scan_image

# Save on the image window's select bar: without a database the choice of one opens, and its
# Cancel is told that no database was specified.
keys "$(after '^Open Database$' click "$(window 'Unnamed')" 556 460)" Escape
keys "$(window '^KYR 710$')" Return
gone '^KYR 710$'

# Close All: Cancel keeps the image.
after '^KYR 710$' menu 578 c >/dev/null
answer cancel
gone '^KYR 710$'
window 'Unnamed' >/dev/null

# A new image database; then Yes saves the image into it and closes the window.
chooser="$(after '^Create New Database$' menu 19 n)"
text "$chooser" "$work/samples.mdb"
keys "$chooser" Return
window 'samples.mdb' >/dev/null
aside 'samples.mdb' 500 200
after '^KYR 710$' menu 578 c >/dev/null
answer yes
save="$(window '^Save Image and Parameter$')"
text "$save" "Cells one"
click "$save" 397 21 # OK
gone 'Unnamed'
for _ in $(seq 1 100); do
  [ -n "$(ls -A "$work/IMAGES" 2>/dev/null)" ] && break
  sleep 0.2
done
[ -n "$(ls -A "$work/IMAGES" 2>/dev/null)" ] || fail "Yes saved no image file"
saved="$(find "$work/IMAGES" -type f | wc -l)"

# No closes a second image without saving it.
scan_image
after '^KYR 710$' menu 578 c >/dev/null
answer no
gone 'Unnamed'
[ "$(find "$work/IMAGES" -type f | wc -l)" -eq "$saved" ] || fail "No saved the image"

# Macro Control: a new project saved with SaveAs, unloaded and loaded again from its file.
click "$expert" 635 40 # Macro
macros="$(after '^Macro Control$' click "$expert" 685 95)" # Macro
click "$macros" 371 83 # New
chooser="$(after '^Save As$' click "$macros" 371 171)" # SaveAs
keys "$chooser" ctrl+a
text "$chooser" "$work/Focus.kvb"
keys "$chooser" Return
gone '^Save As$'
for _ in $(seq 1 100); do
  [ -s "$work/Focus.kvb" ] && break
  sleep 0.2
done
[ -s "$work/Focus.kvb" ] || fail "SaveAs wrote no project file"
click "$macros" 371 199 # Unload
chooser="$(after '^Open$' click "$macros" 371 113)" # Load
keys "$chooser" ctrl+a
text "$chooser" "$work/Focus.kvb"
keys "$chooser" Return
gone '^Open$'
editor="$(after '^Macro Editor - Focus$' click "$macros" 283 232)" # Editor
host="$(window '^Kyr7Vba$')"
read -r _ _ _ expert_bottom <<<"$(geometry_of "$expert")"
for id in "$editor" "$host"; do
  read -r _ top _ _ <<<"$(geometry_of "$id")"
  [ "$top" -ge "$expert_bottom" ] || fail "$(xdotool getwindowname "$id") covers the expert window"
done

# Exit: only the switchboard stays; its Exit ends the program.
menu 19 x
gone 'Expert Mode'
deadline=$((SECONDS + 10))
until [ "$(shown)" = "KYR 710  Switchboard" ]; do
  [ $SECONDS -ge $deadline ] && fail "after Exit: $(shown | tr '\n' ',')"
  sleep 0.2
done
click "$(window 'Switchboard')" 508 402 # Exit
for _ in $(seq 1 150); do
  kill -0 "$kyr_pid" 2>/dev/null || break
  sleep 0.2
done
kill -0 "$kyr_pid" 2>/dev/null && fail "kyr710 did not end"
kyr_pid=""
[ -z "$(shown)" ] || fail "windows after the program's end: $(shown)"
echo "first_day_xvfb: every step did what it says"
