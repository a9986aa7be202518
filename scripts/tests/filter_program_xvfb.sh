#!/usr/bin/env bash
# The filter program as a person uses it: the staged `filter /S` on its own X server (Xvfb, no
# window manager), driven with real pointer clicks and keys through xdotool, on a copy of the
# offline configuration database that the registry names. The start form shows the database;
# Browse picks a second copy and sets up again; a second `filter` only brings the first one's
# window to the front; Close keeps the window's place, where the next start opens.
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

click() { xdotool mousemove --window "$1" "$2" "$3" click 1; sleep 0.3; }
# Waits until the program holds the file open (at most 30 s).
until_open() {
  local deadline=$((SECONDS + 30))
  until ls -l "/proc/$filter_pid/fd" 2>/dev/null | grep -q -- "$1"; do
    [ $SECONDS -ge $deadline ] && fail "the program does not hold $1 open"
    sleep 0.2
  done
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
sum_a="$(sha256sum "$db_a")"

start_filter /S
form="$(window '^Emission Filter & Beam Splitter Control$')"
until_open "$db_a"
sleep 1
shot "$form" start_form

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

# Browse: the open dialog, the second copy typed into its file name, Return.
click "$form" 424 22
dialog="$(window '^Open$')"
xdotool type --delay 20 "$db_b"
xdotool key Return
gone '^Open$'
until_open "$db_b"
sleep 1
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
echo "$walk_name: ok"
