#!/usr/bin/env bash
# Prints the slowest translation units from a build folder's .ninja_log, so that a change which
# makes the build slower shows where. Each unit counts with its last compile: run it after a
# clean build to see that build.
# Usage: scripts/slowest_units.sh [build folder (default build/default)] [count (default 20)]
# Times are wall-clock seconds per compile as ninja saw them; on a busy machine they grow with
# the load, so compare runs made under the same load, or read the order rather than the figures.
# Precompiled headers (cmake_pch.hxx.gch) count as units; links and other steps do not. A unit of
# a unity build (Unity/unity_<n>_cxx.cxx) is followed by the sources it compiles together.
set -euo pipefail
folder="${1:-$(dirname "$0")/../build/default}"
count="${2:-20}"
log="$folder/.ninja_log"
if [ ! -f "$log" ]; then
  echo "slowest_units: no $log (build the folder with ninja first)" >&2
  exit 1
fi
case "$count" in
  '' | *[!0-9]*)
    echo "slowest_units: the count must be a number, not '$count'" >&2
    exit 1
    ;;
esac

# Each line after the header: start end mtime output hash (milliseconds). A target built more
# than once appears once per build; only its last entry counts.
units=$(awk '
  NR == 1 { next }
  $4 ~ /\.(o|gch)$/ { took[$4] = ($2 - $1) / 1000 }
  END {
    for (out in took) {
      # "dir/CMakeFiles/<target>.dir/src.cpp.o" reads better as "dir/src.cpp  [target]".
      name = out
      target = ""
      if (match(name, /CMakeFiles\/[^\/]+\.dir\//)) {
        target = "  [" substr(name, RSTART + 11, RLENGTH - 11 - 5) "]"
        name = substr(name, 1, RSTART - 1) substr(name, RSTART + RLENGTH)
      }
      sub(/\.o$/, "", name)
      printf "%9.1f  %s%s\t%s\n", took[out], name, target, out
    }
  }
' "$log" | sort -rn)

if [ -z "$units" ]; then
  echo "slowest_units: $log holds no compiled units" >&2
  exit 1
fi
echo "  seconds  unit  [target]"
head -n "$count" <<<"$units" | while IFS=$'\t' read -r line out; do
  unit="$folder/${out%.o}"
  if [[ "$out" == */Unity/unity_* && -f "$unit" ]]; then
    members=$(sed -n 's|^#include "\(.*\)"$|\1|p' "$unit" | xargs -r -n 1 basename | paste -sd ' ')
    line="$line  ($members)"
  fi
  echo "$line"
done
awk '{ total += $1 } END { printf "%9.1f  all %d units\n", total, NR }' <<<"$units"
