#!/usr/bin/env bash
# Setupvet's "Check Installation" dialog as a person uses it: the staged setupvet on its own X
# server (Xvfb, no window manager), clicked with the pointer through xdotool. A program folder of
# the walk's own holds a reference list of staged files, recorded with "setupvet -install"; Run
# fills the report, Save writes it under its default name, and Close ends the dialog without a
# question, since nothing is left to save. The saved report holds the findings after its header.
# Usage: scripts/tests/setupvet_xvfb.sh [STAGE_FOLDER]   (default build/default/stage)
# KYR_XVFB_SHOTS=<folder> keeps screenshots; KYR_XVFB_DISPLAY=<n> uses display :n.
# The clicks are the buttons' centres: the dialog's units are 1.5 pixels across and 1.625 down.
set -euo pipefail
cd "$(dirname "$0")/../.."
OUT="${KYR_XVFB_SHOTS:-}"
[ -n "$OUT" ] && mkdir -p "$OUT"
walk_name=setupvet_xvfb
walk_failed() { [ -n "$OUT" ] && import -window root "$OUT/setupvet-failed.png"; }
# shellcheck source=scripts/tests/xvfb_walk.sh
source scripts/tests/xvfb_walk.sh
walk_begin "${1:-}"
click() { xdotool mousemove --window "$1" "$2" "$3" click 1; sleep 0.5; }

walk_start_x
program="$work/program"
mkdir -p "$program"
printf '%s\r\n' '; the walk'"'"'s reference list' '[Installed Kyr Files]' 'Number=2' '0=mavik' \
  '1=libplatform_base.so' '[mavik]' "Path=$stage" '[libplatform_base.so]' "Path=$stage" \
  >"$program/Setupvet.ini"
KYR_HOME="$program" "$stage/setupvet" -install
grep -q 'FileVersion=1.0.0' "$program/Setupvet.ini" || fail "-install recorded no version"

KYR_HOME="$program" "$stage/setupvet" >"$work/setupvet.log" 2>&1 &
kyr_pid=$!
dialog="$(window '^Check Installation$')"
sleep 0.5
click "$dialog" 290 393 # Run
[ -n "$OUT" ] && import -window root "$OUT/setupvet-run.png"
click "$dialog" 64 393 # Save
report="$(ls "$program"/setupvet_*.txt 2>/dev/null | head -n 1 || true)"
[ -n "$report" ] || fail "Save wrote no report"
grep -q '^\*\*\* Result of checked Kyr installation \*\*\*' "$report" || fail "no header in $report"
grep -q "$stage/mavik	File Version OK\." "$report" || fail "no findings in $report: $(cat "$report")"
grep -q "$stage/libplatform_base.so	File Size OK\." "$report" || fail "no size finding in $report"
click "$dialog" 526 390 # Close: nothing left to save, so no question
gone '^Check Installation$'
wait "$kyr_pid"
kyr_pid=""
echo "setupvet_xvfb: the dialog ran the check and saved $report"
