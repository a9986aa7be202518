#!/usr/bin/env bash
# Sets up the machine, checks the outside commands, the format and the layering, builds
# everything, runs every test and runs clang-tidy on the sources changed since the last fully
# tidied commit.
# Usage: scripts/test.sh [default|asan|tsan|fuzz]
#   The tool check (scripts/check_tools.py) fails naming a command that a test or script runs
#   without its Debian package in scripts/tools.txt, or that is missing from the machine.
#   The format check holds every C++ file against .clang-format (scripts/check_format.sh --fix
#   mends it). The layering check holds every include and link edge against scripts/layering.txt
#   before the build starts, and fails naming the file, the line and the edge. The tidy step
#   (default preset) checks the sources changed since the commit .ci/tidy-base names
#   (scripts/tidy.sh; --all --mark tidies everything and moves that mark).
#   fuzz: builds the libFuzzer targets of fuzz/ with clang and runs each for KYR_FUZZ_SECONDS
#   (default 30) after replaying its seeds; KYR_FUZZ_TARGETS="numbers criteria" runs only those.
#   Fails when any target reports a finding; the input that caused it is saved under
#   build/fuzz/findings/<target>/.
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-default}"

if [ "$preset" != fuzz ]; then
  scripts/setup.sh
  # Every outside command a test or script runs, with its package, before anything is built.
  python3 scripts/tests/check_tools_test.py -q
  python3 scripts/check_tools.py
  scripts/check_format.sh
  cmake --preset "$preset" >/dev/null
  python3 scripts/tests/check_layering_test.py -q
  python3 scripts/tests/compile_commands_test.py -q
  python3 scripts/check_layering.py --build "build/$preset"
  cmake --build --preset "$preset" -j "$(nproc)"
  export QT_QPA_PLATFORM=offscreen
  ctest --preset "$preset" -j "$(nproc)"
  if [ "$preset" = default ]; then
    scripts/tidy.sh
  fi
  exit 0
fi

scripts/setup.sh fuzz
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)" --target kyr_fuzzers

seconds="${KYR_FUZZ_SECONDS:-30}"
targets="${KYR_FUZZ_TARGETS:-$(ls fuzz/corpus)}"
out=build/fuzz
failed=()
printf '%-20s %8s %12s  %s\n' target seconds runs result
for name in $targets; do
  binary="$out/fuzz/fuzz_$name"
  if [ ! -x "$binary" ]; then
    echo "fuzz: no target '$name'" >&2
    failed+=("$name")
    continue
  fi
  # New inputs go to a working corpus in the build folder; the seeds in fuzz/corpus stay as
  # they are, and the run replays every one of them before it mutates.
  mkdir -p "$out/corpus/$name" "$out/findings/$name"
  log="$out/findings/$name/last-run.log"
  started=$SECONDS
  status=0
  "$binary" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$out/findings/$name/" "$out/corpus/$name" "fuzz/corpus/$name" \
    >"$log" 2>&1 || status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  if [ "$status" -eq 0 ]; then
    result=ok
  else
    result="FINDING (exit $status, see $log)"
    failed+=("$name")
    grep -v '^INFO\|^#' "$log" | head -n 20 >&2 || true
  fi
  printf '%-20s %8s %12s  %s\n' "$name" "$((SECONDS - started))" "${runs:-?}" "$result"
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: findings in ${failed[*]}" >&2
  exit 1
fi
echo "fuzz: no findings"
