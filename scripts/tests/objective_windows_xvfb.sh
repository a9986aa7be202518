#!/usr/bin/env bash
# The objective windows on the offline instrument, as a person clicks them: kyr710 on its own X
# server (Xvfb, no window manager), driven with real pointer clicks and keys through xdotool. A
# user objective is added in "New Objective" (leaving a field bounds it), made a favourite in
# "Favourite Objectives" and put on position 2 in "Objective Control"; the configuration
# database mavik writes holds it in the catalogue, the favourites and the turret's position 2;
# removing it in "New Objective" gives position 2 back to the empty-position objective "0". On
# the way, a parfocal adjustment over every objective runs from Start to Write.
# Last, position 3's focus speed is set with its slider and written, and after Exit and a start
# of both programs again it is still the position's (a Write then keeps it as it is shown).
# Usage: scripts/tests/objective_windows_xvfb.sh [STAGE_FOLDER]   (default build/default/stage)
# KYR_XVFB_SHOTS=<folder> keeps screenshots of the windows (and of a failed step).
# The clicks are at places inside the windows as they are laid out on a 1280 x 1024 screen.
set -euo pipefail
cd "$(dirname "$0")/../.."
OUT="${KYR_XVFB_SHOTS:-}"
[ -n "$OUT" ] && mkdir -p "$OUT"
shot() { [ -n "$OUT" ] && import -window "$1" "$OUT/$2.png" || true; }
walk_name=objective_windows_xvfb
walk_failed() { shot root failed; }
# shellcheck source=scripts/tests/xvfb_walk.sh
source scripts/tests/xvfb_walk.sh
walk_begin "${1:-}"
click() { xdotool mousemove --window "$1" "$2" "$3" click 1; sleep 0.3; }
field() { click "$1" "$2" "$3"; xdotool key ctrl+a; xdotool type --delay 20 "$4"; sleep 0.2; }
db() { python3 -c "import sqlite3,sys;c=sqlite3.connect('file:$work/home/Database/System_Configurations_Offline.mdb?mode=ro',uri=True);print(c.execute(sys.argv[1]).fetchall())" "$1"; }
until_db() { local deadline=$((SECONDS + 30)); until [ "$(db "$1")" = "$2" ]; do [ $SECONDS -ge $deadline ] && fail "database: $1 gives $(db "$1"), not $2"; sleep 0.3; done; }

walk_start_x
# mavik writes the configuration into the walk's own copy of the offline database.
export KYR_HOME="$work/home"
mkdir -p "$HOME/Database"
cp "$stage/Database/System_Configurations_Offline.mdb" "$HOME/Database/"
walk_start_programs

# Expert mode from the switchboard, then Maintain > Objective: $expert and $control.
open_objective_control() {
  click "$(window 'Switchboard')" 49 336
  expert="$(window 'Expert Mode')"
  click "$expert" 843 40 # Maintain
  click "$expert" 95 95  # Objective
  control="$(window '^Objective Control$')"
  sleep 1
}
open_objective_control
shot "$control" objective_control
click "$control" 308 572 # Edit List
favourites="$(window '^Favourite Objectives$')"
xdotool windowmove "$favourites" 600 600; sleep 0.5
click "$favourites" 413 112 # Add / Remove New
entries="$(window '^New Objective$')"
xdotool windowmove "$entries" 780 40; sleep 0.5
field "$entries" 325 62 "USER-25"
field "$entries" 325 86 "Test 25x/0.80 W"
field "$entries" 325 110 "25"
field "$entries" 325 134 "0.05"
field "$entries" 325 158 "1.33"
field "$entries" 325 182 "0.5"
shot "$entries" new_objective_bounded
field "$entries" 325 134 "0.8"
click "$entries" 407 236 # Apply
until_db "SELECT [Summary],[Magnification],[Numerical Aperture],[Customer Added] FROM [Potential Objective Lenses] WHERE [ID Potential]='USER-25'" "[('Test 25x/0.80 W', 25.0, 0.8, -1)]"
sleep 1
shot "$entries" new_objective
# The favourites' ID list: the new ID sorts last.
click "$favourites" 75 46; xdotool key End Return; sleep 0.5
click "$favourites" 413 48 # Apply
until_db "SELECT [ID Potential] FROM [Favourite Objective Lenses] WHERE [ID Potential]='USER-25'" "[('USER-25',)]"
sleep 1
shot "$favourites" favourite_objectives
# Position 2's ID list: the new favourite is its last entry.
click "$control" 357 161; xdotool key End Return; sleep 0.5
click "$control" 403 572 # Write
until_db "SELECT [ID Potential],[Magnification] FROM [Available Objective Lenses] WHERE [Revolver Position]=2" "[('USER-25', 25.0)]"
sleep 1
shot "$control" objective_control_written
click "$control" 184 15   # Parfocal Settings
sleep 0.5
shot "$control" parfocal
# A parfocal run over every objective, from the dry 10x on position 1 as the reference: each
# "Next step" waits until the motorised turret stands at the next position.
click "$control" 30 282   # Adjust all objectives
click "$control" 73 544   # Start
sleep 2
shot "$control" parfocal_running
for step in 1 2 3 4 5; do
  sleep 2
  click "$control" 185 544 # Next step
done
sleep 1
shot "$control" parfocal_finished
click "$control" 377 544  # Write
click "$control" 22 15    # Change Objective
# Removed from "New Objective": position 2 gets the empty position back.
click "$entries" 56 319; click "$entries" 331 308
until_db "SELECT [ID Potential] FROM [Available Objective Lenses] WHERE [Revolver Position]=2" "[('0',)]"
until_db "SELECT COUNT(*) FROM [Potential Objective Lenses] WHERE [ID Potential]='USER-25'" "[(0,)]"
sleep 1
shot root after_remove

# Position 3's focus speed from 128 to 139: two clicks right of the slider's thumb, one key.
click "$control" 330 255; click "$control" 330 255
xdotool windowfocus --sync "$control"; xdotool key Right; sleep 0.5
shot "$control" focus_speed_set
click "$control" 403 572 # Write
until_db "SELECT [Focus Speed] FROM [Available Objective Lenses] WHERE [Revolver Position]=3" "[(139,)]"
# Exit: the windows close, the program ends and mavik with it.
click "$control" 428 19 # Close
gone '^Objective Control$'
click "$expert" 19 8; sleep 0.5; xdotool key x # File > Exit
gone 'Expert Mode'
sleep 1
click "$(window 'Switchboard')" 508 402 # Exit
for _ in $(seq 1 150); do
  ! kill -0 "$kyr_pid" 2>/dev/null && [ -z "$(walk_processes mavik)" ] && break
  sleep 0.2
done
kill -0 "$kyr_pid" 2>/dev/null && fail "kyr710 did not end"
[ -z "$(walk_processes mavik)" ] || fail "mavik did not end"
kyr_pid=""
# Both started again: position 3 shows 139; a change of position 1 and Write keep it.
walk_start_programs
open_objective_control
shot "$control" focus_speed_after_restart
click "$control" 330 122 # position 1: 128 to 133
click "$control" 403 572 # Write
until_db "SELECT [Revolver Position],[Focus Speed] FROM [Available Objective Lenses] WHERE [Revolver Position] IN (1,3) ORDER BY 1" "[(1, 133), (3, 139)]"
