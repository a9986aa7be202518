#!/usr/bin/env bash
# The pinhole adjustment program as a person uses it, on the simulated instrument: the staged
# irisett on its own X server (Xvfb, no window manager), driven with real clicks and keys through
# xdotool. At start it connects to the data server in its process and to mavik, and shows the one
# saved beam path, its channel grid and the plot; S T A R T and Return in "Start Position for
# Automatic Focusing" adjust the path's channel 2 onto its spot, which PINHOLE.ADJ gains as one
# line beside a line another process appended meanwhile; a second START finds nothing to do; a
# STOP in a third run leaves the focus drive's limits as they were. Closing the window ends the
# program and mavik with it; another process then creates "Irisett.Document" from the
# registration the window's start renewed (irisett -Embedding, no window). Started once more,
# SIGTERM ends it the same way.
# Usage: scripts/tests/irisett_xvfb.sh [STAGE_FOLDER [PROBE]]
#   (default build/default/stage and build/default/tests/irisett_walk_probe)
# KYR_XVFB_SHOTS=<folder> keeps screenshots of the window (and of a failed step).
set -euo pipefail
cd "$(dirname "$0")/../.."
walk_name=irisett_xvfb
# shellcheck source=scripts/tests/xvfb_walk.sh
source scripts/tests/xvfb_walk.sh
walk_begin "${1:-}"
probe="$(realpath "${2:-build/default/tests/irisett_walk_probe}")"
walk_keep_shots
walk_failed() {
  shot root failed
  cp "$work/irisett.log" "$shots/" 2>/dev/null || true
  echo "irisett said:" >&2
  tail -n 40 "$work/irisett.log" >&2 || true
}

# The places of the controls in the window (form 101 at the frame's top left).
start_button=(696 163)
path_check=(645 89)

walk_start_x
# The simulated instrument (as scripts/tests/adjustment_window_xvfb.sh sets it up), and one beam
# path saved as kyr710 saves it: channel 2 behind the splitters its placements key 2113.
export KYR_HOME="$work/home" KYR_DEVICE_SCSI=simulated IRISETT_TRACE=1
mkdir -p "$KYR_HOME/Database" "$KYR_HOME/bin" "$KYR_REGISTRY_DIR"
cp "$stage/Database/System_Configurations_Simulated.mdb" "$KYR_HOME/Database/"
cp "$stage/bin/Dsp1Simulated.out" "$KYR_HOME/bin/"
printf 'REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Software\\Vebo Halmo Moru GmbH\\Mavik\\Database]\n"Path"="%s"\n' \
  "$KYR_HOME/Database/System_Configurations_Simulated.mdb" >"$KYR_REGISTRY_DIR/HKEY_LOCAL_MACHINE.reg"
settings='HKEY_CURRENT_USER\Software\Vebo Halmo Moru GmbH\UI\Settings\Pinhole Walk'
{
  printf 'REGEDIT4\n\n'
  printf '[%s\\HT]\n"Filter"="HFT UV/488/543/633"\n\n' "$settings"
  printf '[%s\\NT1]\n"Filter"="NFT 545"\n\n' "$settings"
  printf '[%s\\NT2]\n"Filter"="NFT 635"\n\n' "$settings"
  printf '[%s\\NT3]\n"Filter"="Not Used"\n\n' "$settings"
  printf '[%s\\DCh2]\n"Filter1"="LP 560"\n\n' "$settings"
  printf '[%s\\ICh1]\n"OnOff"=dword:ffffffff\n"WaveLength"=dword:000001e8\n' "$settings"
} >"$KYR_REGISTRY_DIR/HKEY_CURRENT_USER.reg"
history="$stage/bin/PINHOLE.ADJ"
: >"$work/history_before"
[ -f "$history" ] && /usr/bin/python3 pinhole/program/shell/tests/reference/history_fields.py "$history" >"$work/history_before"

# Started by hand: it registers mavik beside it and boots it through the data server.
"$stage/irisett" >"$work/irisett.log" 2>&1 &
kyr_pid=$!
said() { grep -qF -- "irisett: $1" "$work/irisett.log"; }
times_said() { grep -cF -- "irisett: $1" "$work/irisett.log" || true; }
# Waits until irisett said the line $3 times (at most $2 seconds, default 60; once by default).
until_said() {
  local deadline=$((SECONDS + ${2:-60}))
  until [ "$(times_said "$1")" -ge "${3:-1}" ]; do
    [ $SECONDS -ge $deadline ] && fail "irisett did not say '$1'"
    kill -0 "$kyr_pid" 2>/dev/null || fail "irisett ended before it said '$1'"
    sleep 0.3
  done
}
frame="$(window '^Automatic Pinhole Adjustment \(Version 2\.5\.00\.02\.03\) - ')"
until_said "pane: Ready for Adjustment"
for line in "protocol 0,0,128: Connected to Data Server" "protocol 0,0,128: Device Type : KYR" \
  "protocol 0,0,128: Connected to Hardware Server"; do
  said "$line" || fail "no '$line' at start"
done
! said "button disabled" || fail "S T A R T is disabled after a start with servers and a beam path"
[ "$(xdotool getwindowname "$frame")" = "Automatic Pinhole Adjustment (Version 2.5.00.02.03) - Selected Beam Path [ Pinhole Walk ] " ] ||
  fail "the title is '$(xdotool getwindowname "$frame")'"
read -r _ _ right bottom <<<"$(geometry_of "$frame")"
left_top="$(geometry_of "$frame" | cut -d' ' -f1-2)"
[ "$left_top $right $bottom" = "128 128 1152 896" ] || fail "the frame is not 1024 x 768 centred: $left_top $right $bottom"
sleep 1
shot "$frame" started
# The screenshot by regions: the plot's dark green with its grid and "#/?", the checked beam path,
# navy protocol lines, no red line in the error list.
/usr/bin/python3 - "$shots/started.png" <<'PY' || fail "the window after the start does not read as it should"
import sys
from PIL import Image
shot = Image.open(sys.argv[1]).convert("RGB")
def count(box, test):
    region = shot.crop(box)
    return sum(1 for p in region.getdata() if test(p))
plot = (6, 7, 621, 715)
area = (plot[2] - plot[0]) * (plot[3] - plot[1])
assert count(plot, lambda p: p == (0, 64, 32)) > area // 2, "plot background"
assert count(plot, lambda p: p[1] >= 150 and p[0] < 60 and p[2] < 80) > 2000, "plot grid and boxes"
assert count((20, 683, 80, 703), lambda p: p == (255, 255, 0)) > 30, "the counter text #/?"
assert count((640, 84, 652, 96), lambda p: sum(p) < 100) >= 6, "the beam path's check mark"
assert count((636, 573, 980, 614), lambda p: p[2] > 90 and p[0] < 80 and p[1] < 80) > 50, "navy lines"
assert count((636, 661, 980, 708), lambda p: p[0] > 180 and p[1] < 70 and p[2] < 70) == 0, "a red line"
PY

# The person brings the stand near the mirror, then S T A R T and OK.
run_once() {
  "$probe" focus-by-hand || fail "the stand could not be focused by hand"
  local box
  box="$(after '^Start Position for Automatic Focusing$' click "$frame" "${start_button[@]}")"
  xdotool windowfocus --sync "$box"
  xdotool key Return
  gone '^Start Position for Automatic Focusing$'
}
run_once
until_said "progress: Pinhole Walk, C2" 120
until_said "counter: 1/1"
# The library appends a line while the program runs.
"$probe" append-history "$history" "$$" || fail "the library's append failed"
sleep 2
shot "$frame" running
until_said "protocol 0,0,128: Adjustment finished" 300
for line in "protocol 0,0,255: 1 channels shall be adjusted" "protocol 0,0,128: Autofocus" \
  "protocol 0,0,128: Adjustment started" "protocol 0,0,255: Pinhole Walk, C2 processed" \
  "big text 0,255,0: Done" "pane: Adjustment finished"; do
  said "$line" || fail "no '$line' in the run"
done
# The run's speed beside its scan-line reads (a figure, not a check).
grep -F "irisett: timing:" "$work/irisett.log" | head -n 1 || true
sleep 1
shot "$frame" finished
/usr/bin/python3 - "$shots/started.png" "$shots/running.png" "$shots/finished.png" <<'PY' || fail "the window during or after the run does not read as it should"
import sys
from PIL import Image
started, running, finished = (Image.open(p).convert("RGB") for p in sys.argv[1:4])
plot = (6, 7, 621, 715)
changed = sum(1 for a, b in zip(started.crop(plot).getdata(), running.crop(plot).getdata()) if a != b)
assert changed > 500, "the plot shows no line or slider moved during the run (%d)" % changed
paths = finished.crop((660, 84, 990, 97))
assert sum(1 for p in paths.getdata() if p == (192, 245, 192)) > 100, "the adjusted path's light green"
assert sum(1 for p in finished.crop((640, 84, 652, 96)).getdata() if sum(p) < 100) < 6, "still checked"
centre = finished.crop((200, 300, 420, 420))
assert sum(1 for p in centre.getdata() if p[1] > 200 and p[0] < 90 and p[2] < 90) > 30, "Done"
PY
/usr/bin/python3 - "$history" "$work/history_before" <<'PY' || fail "PINHOLE.ADJ did not gain the adjusted line"
import collections, subprocess, sys
rows = subprocess.run(["/usr/bin/python3", "pinhole/program/shell/tests/reference/history_fields.py",
                       sys.argv[1]], capture_output=True, text=True, check=True).stdout.splitlines()
# The file is rewritten sorted by key: the new lines are those it did not hold before.
new = list((collections.Counter(rows) - collections.Counter(open(sys.argv[2]).read().splitlines())).elements())
assert len(new) == 2, "new lines: %r" % new
fields = [row.split("\t") for row in new]
ours = [f for f in fields if f[0] == "2113"]
assert len(ours) == 1, "lines of 2113: %r" % new
key, x, y, intens, date, time, remark = ours[0][:7]
assert abs(int(x) - 119) <= 2 and abs(int(y) - 134) <= 2, (x, y)
assert float(intens) >= 0.5, intens
assert remark == "ok", remark
assert any(f[6] == "walk" for f in fields), "the library's line went: %r" % new
first = open(sys.argv[1], encoding="cp1252").read().split("\n")[2]
assert first.rstrip("\r").split("|")[10].strip().endswith("488"), "no wavelength after NT3: %r" % first
PY

# A second START: the path is unchecked, nothing to do.
click "$frame" "${start_button[@]}"
until_said "protocol 0,0,255: Nothing to do : pinholes are adjusted"

# A third run, stopped: the focus limits as they were before it.
limits_before="$("$probe" limits)"
click "$frame" "${path_check[@]}"
run_once
until_said "protocol 0,0,128: Adjustment started" 120 2
sleep 1
click "$frame" "${start_button[@]}" # S T O P
until_said "protocol 255,0,0: Adjustment stopped by user" 120
sleep 1
[ "$("$probe" limits)" = "$limits_before" ] || fail "the focus limits are $("$probe" limits), not $limits_before"

# Closed by its close box: the program logs out and ends, and mavik with it.
/usr/bin/python3 scripts/tests/close_window.py "$frame"

for _ in $(seq 1 150); do
  ! kill -0 "$kyr_pid" 2>/dev/null && [ -z "$(walk_processes mavik)" ] && break
  sleep 0.2
done
kill -0 "$kyr_pid" 2>/dev/null && fail "irisett did not end"
[ -z "$(walk_processes mavik)" ] || fail "mavik did not end"
kyr_pid=""

# Another process creates the class the window's start registered: irisett -Automation serves it.
served="$("$probe" irisett-document)" || fail "no Irisett.Document"
[ "$served" = "$(printf 'object\n%s' "$stage/irisett")" ] || fail "Irisett.Document: $served"
! xdotool search --onlyvisible --name '^Automatic Pinhole Adjustment' >/dev/null 2>&1 ||
  fail "irisett -Embedding showed a window"
# Its object released, the server ends.
for _ in $(seq 1 150); do
  [ -z "$(walk_processes irisett)" ] && break
  sleep 0.2
done
[ -z "$(walk_processes irisett)" ] || fail "irisett -Embedding did not end after its client"
# Started again and ended by SIGTERM: it closes as by its close box, logs out, and mavik ends.
"$stage/irisett" >"$work/irisett.log" 2>&1 &
kyr_pid=$!
until_said "pane: Ready for Adjustment"
kill -TERM "$kyr_pid"
for _ in $(seq 1 150); do
  ! kill -0 "$kyr_pid" 2>/dev/null && [ -z "$(walk_processes mavik)" ] && break
  sleep 0.2
done
kill -0 "$kyr_pid" 2>/dev/null && fail "irisett did not end on SIGTERM"
[ -z "$(walk_processes mavik)" ] || fail "mavik did not end after irisett's SIGTERM"
wait "$kyr_pid" || fail "irisett ended on SIGTERM with exit code $?"
kyr_pid=""
echo "irisett_xvfb: the beam path was adjusted, stopped and closed as a person does it (screenshots in $shots)"
