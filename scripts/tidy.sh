#!/usr/bin/env bash
# Runs clang-tidy with the project's .clang-tidy on the C++ sources changed since a base commit,
# with the compile commands of a configured and built tree (generated headers must exist).
# Usage: scripts/tidy.sh [--all] [--mark] [BASE]
#   BASE: the commit to compare with; by default the one named in .ci/tidy-base, the last commit
#   whose whole tree passed (when that commit is not in this clone's history, the files of the
#   last commit are tidied). A source counts as changed when it, or the header of its name in
#   its folder, changed since BASE (committed or not).
#   --all: every source of the build. --mark: after a clean run, write HEAD to .ci/tidy-base.
#   KYR_BUILD_DIR picks the build folder (default build/default).
set -euo pipefail
cd "$(dirname "$0")/.."

all=0
mark=0
base=""
for arg in "$@"; do
  case "$arg" in
    --all) all=1 ;;
    --mark) mark=1 ;;
    *) base="$arg" ;;
  esac
done
build="${KYR_BUILD_DIR:-build/default}"
if [ ! -f "$build/compile_commands.json" ]; then
  echo "tidy: no $build/compile_commands.json; configure and build first" >&2
  exit 2
fi

# clang cannot read g++'s precompiled headers: a copy of the compile commands forces each
# precompiled header in as the plain header it was made from. The copy has an entry for every
# source of a unity unit (scripts/compile_commands.py), so that each source is tidied as itself.
tidydb=$(mktemp -d)
trap 'rm -rf "$tidydb"' EXIT
python3 - "$build" "$tidydb" <<'PY'
import json, os, re, shutil, sys
sys.path.insert(0, "scripts")
from pathlib import Path
import compile_commands
entries = compile_commands.entries(Path(sys.argv[1]))
out = sys.argv[2]
copies = {}
def plain(match):
    header = match.group(1)
    if header not in copies:
        copies[header] = os.path.join(out, "pch%d.hxx" % len(copies))
        shutil.copyfile(header, copies[header])
    return "-include " + copies[header]
for entry in entries:
    entry["command"] = re.sub(r"-include (\S+/cmake_pch\.hxx)\b", plain, entry["command"])
    entry["command"] = entry["command"].replace(" -Winvalid-pch", "")
json.dump(entries, open(os.path.join(out, "compile_commands.json"), "w"))
PY

# The sources the build compiles, relative to the repository.
mapfile -t compiled < <(python3 - "$tidydb/compile_commands.json" <<'PY'
import json, os, sys
root = os.getcwd()
seen = set()
for entry in json.load(open(sys.argv[1])):
    path = os.path.relpath(os.path.join(entry["directory"], entry["file"]), root)
    if not path.startswith(("build", "..")) and path not in seen:
        seen.add(path)
        print(path)
PY
)

if [ "$all" -eq 1 ]; then
  files=("${compiled[@]}")
else
  if [ -z "$base" ] && [ -f .ci/tidy-base ]; then
    base=$(tr -d '[:space:]' < .ci/tidy-base)
  fi
  if [ -n "$base" ] && git cat-file -e "$base^{commit}" 2>/dev/null; then
    mapfile -t changed < <(git diff --name-only "$base" -- '*.cpp' '*.h')
  else
    echo "tidy: base ${base:-none} is not in this clone; tidying the files of the last commit" >&2
    mapfile -t changed < <(git show --name-only --format= HEAD -- '*.cpp' '*.h')
  fi
  declare -A wanted=()
  for f in "${changed[@]}"; do
    wanted["${f%.*}.cpp"]=1
  done
  files=()
  for f in "${compiled[@]}"; do
    if [ -n "${wanted[$f]:-}" ]; then
      files+=("$f")
    fi
  done
fi


if [ ${#files[@]} -eq 0 ]; then
  echo "tidy: no changed source to check"
else
  echo "tidy: checking ${#files[@]} source(s)"
  printf '%s\0' "${files[@]}" |
    xargs -0 -P "$(nproc)" -n 4 clang-tidy -p "$tidydb" --quiet --extra-arg=-Wno-error \
      2>/dev/null
  echo "tidy: clean"
fi
if [ "$mark" -eq 1 ]; then
  git rev-parse HEAD > .ci/tidy-base
  echo "tidy: .ci/tidy-base now names $(cat .ci/tidy-base)"
fi
