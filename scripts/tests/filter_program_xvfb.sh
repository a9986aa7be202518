#!/usr/bin/env bash
# The filter program as a person uses it: the staged `filter /S` on its own X server (Xvfb, no
# window manager), driven with real pointer clicks and keys through xdotool, on a copy of the
# offline configuration database that the registry names. The start form shows the database;
# "Emission Filters", wheel "1", position 3 set to "LP 650" and stored is what mavik then reports
# for EF1 (through tests/mavik_filter_probe beside the stage); Store in "Filter Cubes Stand"
# without a choice leaves the stand's wheels as they were; Browse picks a second copy and sets up
# again; a second `filter` only brings the first one's window to the front; Close keeps the
# window's place, where the next start opens. Then a system with the correlation unit alone (scan
# unit "NONE", only the correlation unit's four wheels): "Beam Splitters Kyr" offers "MBS" and
# "DBS"; "DBS" position 3 set to "Plate" and stored is what the view mavik reads ("Mavik
# Filters") holds; Browse to the full offline database sets up the scanning system. Then the
# favourite list and a customer filter: "Edit Filter List", "Add New", "BP 600-650" typed in
# (600, 625, 650, each box ended with Return), Apply, Close stores it in the catalogue; "Apply"
# on the favourite list makes it a favourite; position 3 of wheel 1 then offers it and stores it.
# Then the workbooks (written by tools/filter/tests/make_workbook.py): "ExcelFile", Browse to a
# two-package workbook, package 2, wheel "EF1", Store and Close put its four filters into the
# placement and the emission rows; "Edit Filter List", "Add New", "Import" of a filter sheet fills
# the boxes, Apply and Close store it.
# Usage: scripts/tests/filter_program_xvfb.sh [STAGE_FOLDER]   (default build/default/stage)
# KYR_XVFB_SHOTS=<folder> keeps screenshots of the windows (and of a failed step).
# The clicks are at places inside the start form as it is laid out (twips / 15).
set -euo pipefail
cd "$(dirname "$0")/../.."
OUT="${KYR_XVFB_SHOTS:-}"
[ -n "$OUT" ] && mkdir -p "$OUT"
# ImageMagick's import, also where Debian installs it only under its versioned name.
import_cmd="$(command -v import || command -v import-im6.q16 || true)"
shot() { [ -n "$OUT" ] && [ -n "$import_cmd" ] && "$import_cmd" -window "$1" "$OUT/$2.png" || true; }
walk_name=filter_program_xvfb
walk_failed() { shot root failed; }
# shellcheck source=scripts/tests/xvfb_walk.sh
source scripts/tests/xvfb_walk.sh
walk_begin "${1:-}"
filter_pid=""
cleanup_filter() { [ -n "$filter_pid" ] && kill "$filter_pid" 2>/dev/null || true; walk_cleanup; }
trap cleanup_filter EXIT

probe="$(dirname "$stage")/tests/mavik_filter_probe"
[ -x "$probe" ] || fail "no $probe: build the target mavik_filter_probe"
click() { xdotool mousemove --window "$1" "$2" "$3" click 1; sleep 0.3; }
# Picks an entry of a drop-down list by typing its text.
choose() { click "$1" "$2" "$3"; xdotool type --delay 40 "$4"; xdotool key Return; sleep 0.5; }
db() { python3 -c "import sqlite3,sys;c=sqlite3.connect('file:'+sys.argv[1]+'?mode=ro',uri=True);print(c.execute(sys.argv[2]).fetchall())" "$1" "$2"; }
# Waits until the program holds the file open (at most 30 s).
until_open() {
  local deadline=$((SECONDS + 30))
  until ls -l "/proc/$filter_pid/fd" 2>/dev/null | grep -q -- "$1"; do
    [ $SECONDS -ge $deadline ] && fail "the program does not hold $1 open"
    sleep 0.2
  done
}
# Browse: the open dialog, the file typed into its file name, Return; then the set-up on it.
browse_to() {
  click "$form" 424 22
  window '^Open$' >/dev/null
  xdotool type --delay 20 "$1"
  xdotool key Return
  gone '^Open$'
  until_open "$1"
  sleep 1
}
start_filter() {
  "$stage/filter" "$@" >>"$work/filter.log" 2>&1 &
  filter_pid=$!
}
# Waits until the program has ended and checks its exit code (at most 30 s).
until_ended() {
  local deadline=$((SECONDS + 30))
  while kill -0 "$filter_pid" 2>/dev/null; do
    [ $SECONDS -ge $deadline ] && fail "filter did not end"
    sleep 0.2
  done
  local code=0
  wait "$filter_pid" || code=$?
  filter_pid=""
  [ "$code" -eq "$1" ] || fail "filter ended with $code, not $1"
}

walk_start_x
mkdir -p "$HOME/Database"
db_a="$HOME/Database/System_Configurations.mdb"
db_b="$HOME/Database/Second_Configurations.mdb"
cp "$stage/Database/System_Configurations_Offline.mdb" "$db_a"
cp "$stage/Database/System_Configurations_Offline.mdb" "$db_b"
# The registry names the first copy, as mavik's Registry / Set System DB leaves it.
mkdir -p "$KYR_REGISTRY_DIR"
printf 'REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vebo Halmo Moru GmbH\\Mavik\\Database]\r\n"Path"="%s"\r\n' \
  "$db_a" >"$KYR_REGISTRY_DIR/HKEY_LOCAL_MACHINE.reg"

start_filter /S
form="$(window '^Emission Filter & Beam Splitter Control$')"
until_open "$db_a"
sleep 1
shot "$form" start_form

# "Emission Filters", wheel "1", position 3: "LP 650" picked from the list, then Store.
placed="SELECT [ID Available],[Position],[ID Potential] FROM [Available FilterPlacement]"
[ "$(db "$db_a" "$placed WHERE [ID Available]='EF1' AND [Position]=3")" = "[('EF1', 3, 'LP 560')]" ] ||
  fail "EF1 position 3 is not LP 560 to begin with"
click "$form" 80 67     # Emission Filters
click "$form" 170 141   # wheel selector 1
choose "$form" 206 321 "LP 650"   # the name list of position 3
shot "$form" lp_650_chosen
click "$form" 361 598   # Store
[ "$(db "$db_a" "$placed WHERE [ID Available]='EF1' AND [Position]=3")" = "[('EF1', 3, 'LP 650')]" ] ||
  fail "Store wrote $(db "$db_a" "$placed WHERE [ID Available]='EF1'")"
# What mavik reads of it, started through its registration on the same path.
"$stage/mavik" /register
[ "$(timeout 60 "$probe" EF1 3 | tr '\n' '|')" = "LP 650|LP 650|" ] || fail "mavik does not see LP 650"

# "Filter Cubes Stand": the reflector cubes are not among the cubes its first wheel offers, and
# Store without a choice keeps them.
stand="$placed WHERE [ID Available] LIKE 'FW_' ORDER BY rowid"
before_stand="$(db "$db_a" "$stand")"
click "$form" 236 67    # Filter Cubes Stand
sleep 0.5
shot "$form" filter_cubes_stand
click "$form" 361 598   # Store
[ "$(db "$db_a" "$stand")" = "$before_stand" ] || fail "Store changed the stand: $(db "$db_a" "$stand")"
click "$form" 80 67     # back to Emission Filters
sum_a="$(sha256sum "$db_a")"

# A second copy ends at once and brings the first one's window to the front.
root="$(xdotool search --maxdepth 0 --name '' | head -n 1)"
xdotool windowfocus "$root"
started=$SECONDS
timeout 10 "$stage/filter" /S || fail "the second filter ended with $?"
[ $((SECONDS - started)) -le 2 ] || fail "the second filter took $((SECONDS - started)) s"
deadline=$((SECONDS + 10))
until [ "$(xdotool getwindowfocus)" = "$form" ]; do
  [ $SECONDS -ge $deadline ] && fail "the first window did not come to the front"
  sleep 0.2
done

# Browse to the second copy.
browse_to "$db_b"
shot "$form" after_browse

# Close keeps the place; the next start opens there.
xdotool windowmove "$form" 200 150
sleep 0.5
click "$form" 387 646
until_ended 0
[ "$(sha256sum "$db_a")" = "$sum_a" ] || fail "the first database changed"
start_filter /S
form="$(window '^Emission Filter & Beam Splitter Control$')"
sleep 1
place="$(xdotool getwindowgeometry "$form" | awk '/Position/ {print $2}')"
[ "$place" = "200,150" ] || fail "the start form opened at $place, not 200,150"
shot root reopened
kill "$filter_pid"
until_ended 0

# The correlation unit alone, in a registry of its own that names its database.
db_c="$HOME/Database/Correlation_Only.mdb"
cp "$stage/Database/System_Configurations_Offline.mdb" "$db_c"
python3 - "$db_c" <<'PY'
import sqlite3, sys
c = sqlite3.connect(sys.argv[1])
c.execute("UPDATE [Available Systems] SET [ID Scan Unit] = 'NONE'")
c.execute("DELETE FROM [Available FilterSets] WHERE [ID Available] NOT IN "
          "('FCS_MBS', 'FCS_DBS', 'FCS_EF1', 'FCS_EF2')")
c.commit()
PY
export KYR_REGISTRY_DIR="$work/registry_correlation"
mkdir -p "$KYR_REGISTRY_DIR"
printf 'REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vebo Halmo Moru GmbH\\Mavik\\Database]\r\n"Path"="%s"\r\n' \
  "$db_c" >"$KYR_REGISTRY_DIR/HKEY_LOCAL_MACHINE.reg"
start_filter /S
form="$(window '^Emission Filter & Beam Splitter Control$')"
until_open "$db_c"
sleep 1
shot "$form" correlation_emission_filters
click "$form" 400 67    # Beam Splitters Kyr
sleep 0.5
shot "$form" correlation_beam_splitters
click "$form" 237 141   # DBS
choose "$form" 206 321 "Plate"   # the name list of position 3
click "$form" 361 598   # Store
shown_as="SELECT [ID Available],[ID Potential],[Position] FROM [Mavik Filters] WHERE [ID Available]='FCS_DBS' AND [Position]=3"
[ "$(db "$db_c" "$shown_as")" = "[('FCS_DBS', 'Plate', 3)]" ] || fail "Mavik Filters holds $(db "$db_c" "$shown_as")"
shot "$form" correlation_plate_stored
# Browse to the full offline database: the scanning system's set-up, 18 selectors and "HFT".
browse_to "$db_b"
shot "$form" scanning_after_correlation
click "$form" 400 67    # Beam Splitters Kyr: "HFT", "NT1", "NFT2", and the correlation unit's MBS, DBS
sleep 0.5
shot "$form" scanning_beam_splitters
kill "$filter_pid"
until_ended 0

# The favourite list and the new-filter form, on a copy of its own.
db_d="$HOME/Database/Customer_Filters.mdb"
cp "$stage/Database/System_Configurations_Offline.mdb" "$db_d"
export KYR_REGISTRY_DIR="$work/registry_customer"
mkdir -p "$KYR_REGISTRY_DIR"
printf 'REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Vebo Halmo Moru GmbH\\Mavik\\Database]\r\n"Path"="%s"\r\n' \
  "$db_d" >"$KYR_REGISTRY_DIR/HKEY_LOCAL_MACHINE.reg"
start_filter /S
form="$(window '^Emission Filter & Beam Splitter Control$')"
until_open "$db_d"
sleep 1
click "$form" 80 67     # Emission Filters
click "$form" 108 598   # Edit Filter List
favourites="$(window '^Edit Filter/Beam Splitter List$')"
shot "$favourites" favourite_list
click "$favourites" 266 150   # Add New
entry="$(window '^Add New Filter/Beam Splitter$')"
click "$entry" 256 94         # Name; Return moves on to the next box of a band pass
for text in "BP 600-650" "C-600" "Band pass 600 to 650 nm" 600 625 650; do
  xdotool type --delay 20 "$text"
  xdotool key Return
  sleep 0.2
done
click "$entry" 74 374         # Apply
shot "$entry" new_filter_applied
customer="SELECT [ID Potential],[Type],[Lower Wavelength],[Center Wavelength],[Upper Wavelength],[Customer Added] FROM [Potential Filters] WHERE [ID Potential]='BP 600-650'"
[ "$(db "$db_d" "$customer")" = "[]" ] || fail "Apply stored the filter before Close"
click "$entry" 638 422        # Close
gone '^Add New Filter/Beam Splitter$'
[ "$(db "$db_d" "$customer")" = "[('BP 600-650', 'BP', 600, 625, 650, -1)]" ] ||
  fail "the catalogue holds $(db "$db_d" "$customer")"
shot "$favourites" favourite_list_offers_it
click "$favourites" 266 78    # Apply: the new filter is chosen on the favourite list
favourite="SELECT * FROM [Favourite Filters] WHERE [ID Potential]='BP 600-650'"
[ "$(db "$db_d" "$favourite")" = "[('BP 600-650', 'BP')]" ] || fail "the favourites hold $(db "$db_d" "$favourite")"
click "$favourites" 350 282   # Close
gone '^Edit Filter/Beam Splitter List$'
choose "$form" 206 321 "BP 600-650"   # the name list of position 3 offers it
shot "$form" customer_filter_chosen
click "$form" 361 598   # Store
[ "$(db "$db_d" "$placed WHERE [ID Available]='EF1' AND [Position]=3")" = "[('EF1', 3, 'BP 600-650')]" ] ||
  fail "Store wrote $(db "$db_d" "$placed WHERE [ID Available]='EF1'")"

# A configuration workbook of two packages and a filter sheet, made with python3-xlwt.
python="$(command -v /usr/bin/python3 || command -v python3)"
workbook() { "$python" tools/filter/tests/make_workbook.py "$1" || fail "no workbook $1"; }
workbook "$HOME/Configurations.xls" <<'JSON'
{"sheets": [
 {"name": "Package 1", "cells": [[1, 1, "HT"], [2, 1, "P1 HFT 488"], [11, 1, "EF1"], [12, 1, "P1 BP 505-530"]]},
 {"name": "Package 2", "cells": [[1, 1, "HT"], [2, 1, "P1 HFT 488/543"], [11, 1, "EF1"],
   [12, 1, "P1 LP 650"], [13, 1, "P2 BP 585-615"], [14, 1, "P3 KP 685"], [15, 1, "P4 None"]]}]}
JSON
workbook "$HOME/Filter Sheets.xls" <<'JSON'
{"sheets": [{"name": "Long pass 700", "cells": [[1, 1, "Producer"], [1, 2, "Lab Optics"],
  [2, 1, "Name"], [2, 2, "LP 700 own"], [3, 1, "Series Number"], [3, 2, "L-700"],
  [4, 1, "Summary"], [4, 2, "Long pass from 700 nm"], [5, 1, "Type"], [5, 2, "LP"],
  [6, 1, "Cut Off Wavelength"], [6, 2, 700]]}]}
JSON
# The open dialog: the file typed into its file name, Return.
open_file() {
  window '^Open$' >/dev/null
  xdotool type --delay 20 "$1"
  xdotool key Return
  gone '^Open$'
  sleep 0.5
}
click "$form" 82 646    # ExcelFile
excel="$(window '^Other Filter Configurations$')"
click "$excel" 388 34   # Browse
open_file "$HOME/Configurations.xls"
choose "$excel" 108 82 "Package 2"
choose "$excel" 286 82 "EF1"
shot "$excel" workbook_wheel
click "$excel" 58 486   # Store
[ "$(db "$db_d" "$placed WHERE [ID Available]='EF1' ORDER BY rowid")" = \
  "[('EF1', 1, 'LP 650'), ('EF1', 2, 'BP 585-615'), ('EF1', 3, 'KP 685'), ('EF1', 4, 'None')]" ] ||
  fail "the workbook's Store wrote $(db "$db_d" "$placed WHERE [ID Available]='EF1'")"
click "$excel" 374 486  # Close
gone '^Other Filter Configurations$'
shot "$form" after_workbook
# The registry store keeps the value in its file or in its journal of changes.
grep -aqF "\"Browse\"=\"$HOME/Configurations.xls\"" "$KYR_REGISTRY_DIR"/HKEY_CURRENT_USER.reg* ||
  fail "the workbook's path is not remembered"

click "$form" 108 598   # Edit Filter List
favourites="$(window '^Edit Filter/Beam Splitter List$')"
click "$favourites" 266 150   # Add New
entry="$(window '^Add New Filter/Beam Splitter$')"
click "$entry" 298 374        # Import
import="$(window '^Import new filter$')"
click "$import" 312 34        # Browse
open_file "$HOME/Filter Sheets.xls"
shot root filter_sheet_read
click "$import" 312 134       # Close
gone '^Import new filter$'
click "$entry" 74 374         # Apply
click "$entry" 638 422        # Close
gone '^Add New Filter/Beam Splitter$'
sheet_filter="SELECT [ID Potential],[Halmo Code No],[Lower Wavelength],[Upper Wavelength],[Producer],[Customer Added] FROM [Potential Filters] WHERE [ID Potential]='LP 700 own'"
[ "$(db "$db_d" "$sheet_filter")" = "[('LP 700 own', 'L-700', 700, 1000, 'Lab Optics', -1)]" ] ||
  fail "the filter sheet stored $(db "$db_d" "$sheet_filter")"
click "$favourites" 350 282   # Close
gone '^Edit Filter/Beam Splitter List$'
kill "$filter_pid"
until_ended 0
echo "$walk_name: ok"
