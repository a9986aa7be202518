#!/usr/bin/env bash
# Nothing a person scans is lost, and the image windows read, on the offline instrument as a person
# clicks it: kyr710 on its own X server (Xvfb, no window manager), driven with real pointer clicks
# and keys through xdotool, its files checked with sqlite3 and its windows with ImageMagick.
#   - An emptied routine-mode database is set up afresh with one message, the damaged file kept
#     aside, and the first step shows the delivered methods on its buttons.
#   - A scan of two tracks saved into a new image database reads back with its true sizes and both
#     tracks, their lines and channels.
#   - An exported image window keeps its name and its "*".
#   - A ratio result shows its histogram with its bars whole and is saved as any image.
#   - A profile drawn across the image is whole in its pane at the window's own size.
#   - The first rectangle drawn in the mean-of-regions display lists a region.
#   - A line time series shows its image in the mean-of-line display's x-t pane.
#   - The pinhole panel names the objective in place.
# Usage: scripts/tests/nothing_lost_xvfb.sh [STAGE_FOLDER]   (default build/default/stage)
# KYR_XVFB_SHOTS=<folder> keeps screenshots of the windows (and of a failed step).
# The clicks are at places inside the windows as they are laid out on a 1280 x 1024 screen.
set -euo pipefail
cd "$(dirname "$0")/../.."
walk_name=nothing_lost_xvfb
# shellcheck source=scripts/tests/xvfb_walk.sh
source scripts/tests/xvfb_walk.sh
walk_begin "${1:-}"
walk_keep_shots
click() { xdotool mousemove --window "$1" "$2" "$3" click 1; sleep 0.3; }
# A drag with the left button from x1 y1 to x2 y2 inside the window, in steps as a hand moves.
drag() {
  local id="$1" x1="$2" y1="$3" x2="$4" y2="$5" i
  xdotool mousemove --window "$id" "$x1" "$y1" mousedown 1
  sleep 0.2
  for i in 1 2 3 4 5; do
    xdotool mousemove --window "$id" $((x1 + (x2 - x1) * i / 5)) $((y1 + (y2 - y1) * i / 5))
    sleep 0.1
  done
  xdotool mouseup 1
  sleep 0.5
}
# Off the screen (a person would move it aside; without a window manager nothing else can): the
# windows that are looked at are not covered.
aside() {
  xdotool windowmove "$1" 1300 0
}
pressed() {
  xdotool windowfocus --sync "$1"
  xdotool key "$2"
}
typed() {
  xdotool windowfocus --sync "$1"
  xdotool type --delay 20 "$2"
}
named() { [ "$(xdotool getwindowname "$1")" = "$2" ] || [[ "$(xdotool getwindowname "$1")" =~ $2 ]]; }
# A query of a database the program may be writing: it waits for the program's lock.
db() { sqlite3 -cmd '.timeout 10000' -separator ' ' "file:$1?mode=ro" "$2"; }
records() { [ "$(db "$work/kept.mdb" 'SELECT COUNT(*) FROM Recordings')" = "$1" ]; }
# The colours of a region of a window: a region of one colour was not painted or shows nothing.
colours() {
  import -window "$1" -crop "$2" +repage "$work/region.png"
  convert "$work/region.png" -format '%k' info:
}
# Whether two pictures hold the same pixels.
same_pixels() { [ "$(convert "$1" rgba:- | md5sum)" = "$(convert "$2" rgba:- | md5sum)" ]; }
# The share of a region's pixels that are reddish (a curve of the red channel).
reddish() {
  import -window "$1" -crop "$2" +repage "$work/region.png"
  convert "$work/region.png" -fx '(r>0.3 && g<0.25 && b<0.25) ? 1 : 0' -format '%[fx:mean]' info:
}
# The image lines (of LINES) on which a drawn rectangle's upper and lower edges lie: the rows of
# the window with 40 or more pure red pixels are its edges, and the image's rows are those that
# differ from the background in a column inside the rectangle.
region_lines() {
  import -window "$1" "$work/region.png"
  convert "$work/region.png" -depth 8 txt:- >"$work/region.txt"
  awk -F'[,: ]+' -v lines="$2" '
    NR > 1 && /#FF0000/ { n[$2]++; if (!($2 in left) || $1 < left[$2]) left[$2] = $1 }
    END {
      t = -1
      for (y in n) if (n[y] >= 40) { if (t < 0 || y + 0 < t) t = y + 0; if (y + 0 > b) b = y + 0 }
      if (t < 0) exit
      c = left[t] + 20
      while ((getline line < FILENAME) > 0) {
        split(line, f, /[,: ]+/)
        if (f[1] == c && match(line, /#[0-9A-F]+/)) colour[f[2]] = substr(line, RSTART, RLENGTH)
      }
      for (y = 1; (y in colour) && colour[y] == colour[0]; y++) {}
      top = y
      for (; (y in colour) && colour[y] != colour[0]; y++) {}
      rows = y - top
      # The edges are three pixels thick: their middle rows.
      if (rows > 0) printf "%.1f %.1f\n", (t + 1 - top) * lines / rows, (b - 1 - top) * lines / rows
    }' "$work/region.txt"
}
# Opens the hardware administration window behind the maintenance password.
admin() {
  click "$expert" 843 40 # Maintain
  typed "$(after '^Enter Password$' click "$expert" 702 95)" "Thimble" # Admin
  xdotool key Return
  local id
  id="$(window '^HardwareAdmin$')"
  click "$id" 232 47 # the Pinhole tab
  sleep 1
  echo "$id"
}

walk_start_x
# The program folder of the walk: the offline configuration, and a routine-mode database that
# some program left empty.
export KYR_HOME="$work/home"
mkdir -p "$KYR_HOME/Database" "$KYR_HOME/GUIDED"
cp "$stage/Database/System_Configurations_Offline.mdb" "$KYR_HOME/Database/"
: >"$KYR_HOME/GUIDED/Guided.mdb"
walk_start_programs

# ---- Routine mode: the database set up afresh, the damaged file aside, the methods offered ----
switchboard="$(window 'Switchboard')"
box="$(after '^KYR 710$' click "$switchboard" 49 286)" # Start Routine Mode
shot "$box" routine_database_renewed
[ -e "$KYR_HOME/GUIDED/Guided.damaged-1.mdb" ] ||
  fail "the damaged routine-mode database was not kept aside"
[ "$(db "$KYR_HOME/GUIDED/Guided.mdb" 'SELECT COUNT(*) FROM Recordings')" = 7 ] ||
  fail "the routine-mode database was not set up with the seven delivered methods"
methods="$(after 'Select Examination Method$' pressed "$box" Return)" # OK
sleep 1
shot "$methods" routine_methods
[ "$(colours "$methods" 100x100+38+100)" -gt 20 ] || fail "the first standard method shows no picture"
after 'Switchboard' click "$methods" 653 491 >/dev/null # Cancel
gone 'Select Examination Method$'

expert="$(after 'Expert Mode' click "$(window 'Switchboard')" 49 336)" # Start Expert Mode

# ---- The pinhole panel names the objective in place ----
panel="$(admin)"
shot "$panel" pinhole_10x
import -window "$panel" -crop 76x18+278+281 +repage "$work/objective_10x.png"
click "$panel" 503 27 # Close
click "$expert" 116 40
control="$(after '^Scan Control$' click "$expert" 213 95)"
click "$control" 221 120 # the objective list
xdotool key Down Down Down Return # Plan 63x/1.40
# The panel, opened once the turret has turned, names the other objective.
turned() {
  local id
  id="$(admin)"
  shot "$id" pinhole_63x
  import -window "$id" -crop 76x18+278+281 +repage "$work/objective_63x.png"
  click "$id" 503 27 # Close
  gone '^HardwareAdmin$'
  ! same_pixels "$work/objective_10x.png" "$work/objective_63x.png"
}
until_true "the pinhole panel names the same objective after the turret turned" turned
click "$control" 399 22 # Close
# ---- Two tracks, a scan, a new database, Save ----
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
click "$(after '^Channel Color Selection$' click "$config" 289 431)" 26 30  # Ch1: OFF
click "$(after '^Channel Color Selection$' click "$config" 289 483)" 116 30 # Ch2: green
click "$config" 401 34 # Close
control="$(after '^Scan Control$' click "$expert" 213 95)"
image="$(after '^Unnamed' click "$control" 399 241)" # Single
xdotool windowmove "$image" 445 130

chooser="$(after '^Create New Database$' eval 'click "$expert" 19 8; xdotool key n')"
typed "$chooser" "$work/kept.mdb"
xdotool key Return
database="$(window '^kept\.mdb$')"
xdotool windowmove "$database" 0 430
save="$(after '^Save Image and Parameter$' click "$image" 556 460)" # Save
typed "$save" "Two tracks"
click "$save" 397 21 # OK
until_true "the saved window is not named after its record" named "$image" '^Two tracks$'
row="$(db "$work/kept.mdb" "SELECT ImagesWidth, ImagesHeight, ImagesNumberChannels FROM Recordings")"
[ "$row" = "512 512 2" ] || fail "the record's sizes are '$row', not 512 512 2"
lines="$(db "$work/kept.mdb" "SELECT t.MultiplexOrder, i.Wavelength FROM Tracks t JOIN IlluminationChannels i
  ON i.IDTrack = t.IDTrack WHERE i.Acquire <> 0 ORDER BY t.MultiplexOrder" | tr '\n' ',')"
[ "$lines" = "1 488.0,2 543.0," ] || fail "the record's tracks light with '$lines', not 488 and 543 nm"
channels="$(db "$work/kept.mdb" "SELECT COUNT(*) FROM DataChannels d JOIN Tracks t ON t.IDTrack = d.IDTrack
  WHERE t.MultiplexOrder IN (1, 2) AND d.Acquire <> 0")"
[ "$channels" = 2 ] || fail "the record holds $channels acquired channels, not 2"
xdotool windowmove "$database" 300 200
xdotool windowraise "$database"
sleep 1
shot "$database" database_record
aside "$database"

# ---- An export leaves the window's name and "*" ----
click "$control" 399 241 # Single: the saved window takes the next scan
until_true "the next scan did not come" named "$image" '^Unnamed[0-9]+ \*$'
title="$(xdotool getwindowname "$image")"
exporter="$(after '^Export Images and Data$' eval 'click "$expert" 19 8; xdotool key Down Down Down Down Down Down Return')"
typed "$exporter" "$work/exported.tif"
xdotool key Return
until_true "the export wrote no file" test -s "$work/exported.tif"
gone '^Export Images and Data$'
named "$image" "^${title% \*} \\*\$" || fail "the exported window is '$(xdotool getwindowname "$image")', not '$title'"

# ---- A ratio result: Histo with its bars whole, and Save ----
click "$expert" 240 40 # Process
ratio="$(after '^Ratio$' click "$expert" 274 95)"
result="$(after '^Ratio - ' click "$ratio" 674 513)" # Apply
click "$ratio" 578 513 # Close
gone '^Ratio$'
click "$result" 638 248 # Histo
sleep 2
shot "$result" ratio_histogram
read -r height <<<"$(xdotool getwindowgeometry --shell "$result" | awk -F= '/^HEIGHT=/{print $2}')"
[ "$height" -ge 500 ] || fail "the histogram window is $height high: its bars are cut"
save="$(after '^Save Image and Parameter$' eval 'click "$expert" 19 8; xdotool key s')" # File > Save
typed "$save" "Ratio"
click "$save" 397 21
until_true "the ratio result was not saved" records 2

# ---- A profile across the image is whole ----
aside "$result"
click "$image" 638 296 # Profile
sleep 2
drag "$image" 60 30 520 500 # across the image
sleep 1
shot "$image" profile
read -r left top width height <<<"$(xdotool getwindowgeometry --shell "$image" |
  awk -F= '/^X=/{x=$2} /^Y=/{y=$2} /^WIDTH=/{w=$2} /^HEIGHT=/{h=$2} END{print x, y, w, h}')"
[ $((left + width)) -le 1280 ] && [ $((top + height)) -le 1024 ] ||
  fail "the profile window ${width}x$height at $left,$top is not on the screen"
# The curve ends at the right of its plot, high: the view (the window less its three bars of
# 310 pixels) holds it whole.
[ "$(reddish "$image" 60x120+$((width - 380))+600)" != 0 ] || fail "the profile's end is not in its pane"

# ---- Mean of regions: the first rectangle lists a region ----
click "$expert" 116 40 # Acquire
click "$(after '^Scan Control$' click "$expert" 213 95)" 43 169 # 128 x 128
series="$(after '^Time Series Control$' click "$expert" 333 94)"
click "$series" 60 22 # Start T
# The series is done when the window's picture stands still.
still() {
  import -window "$image" "$work/a.png"
  sleep 1
  import -window "$image" "$work/b.png"
  same_pixels "$work/a.png" "$work/b.png"
}
sleep 3
until_true "the time series did not end" still
click "$image" 639 288 # Mean
click "$series" 375 55 # Close
click "$control" 399 22 # Close
xdotool windowmove "$image" 260 300
sleep 1
before="$(colours "$image" 250x40+720+170)"
click "$image" 741 346 # rectangle
drag "$image" 222 261 322 361 # over the image's pixels 40 to 90
sleep 1
shot "$image" mean_of_regions
[ "$(colours "$image" 250x40+720+170)" -gt "$before" ] || fail "the rectangle lists no region"
# The region is drawn where it is stored: its red edges lie on the image's lines 40 and 90 of 128
# (a region stored elsewhere is drawn elsewhere).
read -r first last <<<"$(region_lines "$image" 128)"
[ -n "${last:-}" ] && awk -v a="$first" -v b="$last" 'BEGIN { exit !(a >= 37 && a <= 43 && b >= 87 && b <= 93) }' ||
  fail "the region is drawn over the image's lines '${first:-none}' to '${last:-none}', not 40 to 90"

# ---- Mean of line: the x-t pane shows the line time series ----
click "$expert" 116 40 # Acquire
control="$(after '^Scan Control$' click "$expert" 213 95)"
click "$control" 23 62  # Line
click "$control" 43 170 # 128
series="$(after '^Time Series Control$' click "$expert" 333 94)"
click "$series" 60 22 # Start T: 10 lines of 128 samples into the window, shown as x-t
sleep 3
until_true "the line time series did not end" still
click "$series" 375 55  # Close
click "$control" 399 22 # Close
width_of() { xdotool getwindowgeometry --shell "$1" | awk -F= '/^WIDTH=/{print $2}'; }
# The frame is placed around the display, wider than the x-t window's 754 pixels.
wide() { [ "$(width_of "$image")" -gt 800 ]; }
click "$image" 644 372 # Mean
until_true "Mean did not open the mean-of-line display" wide
width="$(width_of "$image")"
click "$image" $((width - 270)) 239 # Show Image
click "$image" $((width - 270)) 518 # Show Table
# The pane (its right edge 566 pixels left of the frame's, where the bars begin) holds more than
# its white background.
pane_shows() { [ "$(colours "$image" 120x300+$((width - 700))+40)" -gt 10 ]; }
until_true "the mean-of-line display's x-t pane shows no image" pane_shows
shot "$image" mean_of_line

echo "nothing_lost_xvfb: every step did what it says (screenshots in $shots)"
