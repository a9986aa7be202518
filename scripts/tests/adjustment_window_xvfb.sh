#!/usr/bin/env bash
# The automatic pinhole adjustment leaves a person's image alone, on the simulated instrument as a
# person clicks it: kyr710 on its own X server (Xvfb, no window manager) driven with real pointer
# clicks and keys through xdotool. An unsaved scan is in its window; Maintain > Admin > Pinhole,
# PH1, the 633 nm line with its laser on, Adjust Automatically and OK: the adjustment scans into a
# window of its own, and afterwards the scan's window has its title and its picture unchanged.
# Usage: scripts/tests/adjustment_window_xvfb.sh [STAGE_FOLDER]   (default build/default/stage)
# KYR_XVFB_SHOTS=<folder> keeps screenshots of the windows (and of a failed step).
# The clicks are at places inside the windows as they are laid out on a 1280 x 1024 screen.
set -euo pipefail
cd "$(dirname "$0")/../.."
walk_name=adjustment_window_xvfb
# shellcheck source=scripts/tests/xvfb_walk.sh
source scripts/tests/xvfb_walk.sh
walk_begin "${1:-}"
walk_keep_shots
click() { xdotool mousemove --window "$1" "$2" "$3" click 1; sleep 0.3; }
# The picture of the image window (its image, without the bars and the status line).
picture() {
  xdotool windowraise "$image"
  sleep 0.5
  import -window "$image" -crop 510x510+0+0 +repage "$1"
}

walk_start_x
# The simulated instrument: its configuration and the signal processor's download in the walk's
# program folder, the hardware program pointed at the configuration before it first starts.
export KYR_HOME="$work/home" KYR_DEVICE_SCSI=simulated
mkdir -p "$KYR_HOME/Database" "$KYR_HOME/bin" "$KYR_REGISTRY_DIR"
cp "$stage/Database/System_Configurations_Simulated.mdb" "$KYR_HOME/Database/"
cp "$stage/bin/Dsp1Simulated.out" "$KYR_HOME/bin/"
printf 'REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Software\\Vebo Halmo Moru GmbH\\Mavik\\Database]\n"Path"="%s"\n' \
  "$KYR_HOME/Database/System_Configurations_Simulated.mdb" >"$KYR_REGISTRY_DIR/HKEY_LOCAL_MACHINE.reg"
"$stage/mavik" /register
"$stage/kyr_regsvr" "$stage/libtolven.so" >/dev/null
"$stage/kyr710" >"$work/kyr710.log" 2>&1 &
kyr_pid=$!

switchboard="$(window 'Switchboard')"
click "$switchboard" 28 143 # Scan New Images
expert="$(after 'Expert Mode' click "$switchboard" 49 336)" # Start Expert Mode
click "$expert" 116 40 # Acquire
control="$(after '^Scan Control$' click "$expert" 213 95)"
image="$(after '^Unnamed' click "$control" 399 241)" # Single
xdotool windowmove "$image" 600 300
sleep 1
title="$(xdotool getwindowname "$image")"
[[ "$title" == *" *" ]] || fail "the scan's window is '$title', not an unsaved image"
picture "$work/before.png"

# Maintain > Admin > Pinhole: PH1, 633 nm with its laser on, Adjust Automatically.
click "$expert" 843 40 # Maintain
password="$(after '^Enter Password$' click "$expert" 702 95)" # Admin
xdotool windowfocus --sync "$password"
xdotool type --delay 20 "Thimble"
xdotool key Return
admin="$(window '^HardwareAdmin$')"
click "$admin" 232 47  # the Pinhole tab
click "$admin" 260 118 # the pinholes
xdotool key Down Down Return # PH1
click "$admin" 125 407 # Excitation
click "$admin" 104 378 # 633 nm
laser="$(after '^Laser Control$' click "$admin" 283 403)" # Laser
click "$laser" 60 71 # HeNe2
click "$laser" 25 260 # On
click "$laser" 405 348 # Close
gone '^Laser Control$'
click "$admin" 367 403 # Close the lines
requirements="$(after '^Requirements for Adjustment$' click "$admin" 315 408)" # Adjust Automatically
click "$requirements" 95 313 # OK
gone '^Requirements for Adjustment$'

# The adjustment's own window shows its steps and goes when it is done.
deadline=$((SECONDS + 30))
until xdotool search --onlyvisible --name ' \*$' 2>/dev/null | grep -qv "^$image\$"; do
  [ $SECONDS -ge $deadline ] && fail "the adjustment opened no window of its own"
  sleep 0.3
done
own="$(xdotool search --onlyvisible --name ' \*$' | grep -v "^$image\$" | head -n 1)"
shot "$own" adjustment
deadline=$((SECONDS + 300))
while xdotool getwindowname "$own" >/dev/null 2>&1 && xdotool search --onlyvisible --name '.' | grep -q "^$own\$"; do
  [ $SECONDS -ge $deadline ] && fail "the adjustment did not end"
  sleep 1
done

[ "$(xdotool getwindowname "$image")" = "$title" ] ||
  fail "the scan's window is now '$(xdotool getwindowname "$image")', not '$title'"
picture "$work/after.png"
shot "$image" scan_after_adjustment
[ "$(convert "$work/before.png" rgba:- | md5sum)" = "$(convert "$work/after.png" rgba:- | md5sum)" ] ||
  fail "the adjustment changed the scan's picture"
echo "adjustment_window_xvfb: the unsaved scan kept its window, title and picture (screenshots in $shots)"
