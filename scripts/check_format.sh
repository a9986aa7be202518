#!/usr/bin/env bash
# Fails when a C++ file of the tree differs from what clang-format makes of it with the project's
# .clang-format. Usage: scripts/check_format.sh [--fix]   (--fix rewrites the files instead)
set -euo pipefail
cd "$(dirname "$0")/.."

mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = --fix ]; then
  printf '%s\0' "${files[@]}" | xargs -0 -P "$(nproc)" -n 50 clang-format -i
  exit 0
fi
log=$(mktemp)
trap 'rm -f "$log"' EXIT
if ! printf '%s\0' "${files[@]}" | xargs -0 -P "$(nproc)" -n 50 clang-format --dry-run --Werror \
    2>"$log"; then
  grep -o '^[^:]*\.\(cpp\|h\):[0-9]*' "$log" | sort -u -t: -k1,1 | head -n 20 >&2
  echo "format: these files differ from .clang-format; run scripts/check_format.sh --fix" >&2
  exit 1
fi
echo "format: clean (${#files[@]} files)"
