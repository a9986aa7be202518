#!/usr/bin/env python3
"""The compile commands of a build folder, one entry per source file of the project.

A unity build compiles several sources as one generated unit (CMakeFiles/<target>.dir/Unity/
unity_<n>_<lang>.cxx, which includes them), and compile_commands.json lists only that unit. The
tools that work per source file (clang-tidy, the layering check) need the sources themselves:
`entries` gives each source of a unit an entry of its own with the unit's command, compiling the
source in place of the unit. The object path (-o) stays the unit's, so it still names the target.

Usage as a program: scripts/compile_commands.py BUILD_DIR [OUT]
  writes the expanded entries to OUT (default: standard output) as a compile_commands.json.
"""

from __future__ import annotations

import json
import os
import re
import shlex
import sys
from pathlib import Path

UNITY_SOURCE = re.compile(r"/CMakeFiles/[^/]+\.dir/Unity/unity_\d+_[a-z]+\.[a-z]+$")
UNITY_INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def unity_members(unit: Path) -> list[str]:
    """The sources a unity unit includes, in order."""
    members = []
    for line in unit.read_text(encoding="utf-8", errors="replace").splitlines():
        match = UNITY_INCLUDE.match(line)
        if match:
            members.append(match.group(1))
    return members


def _replace_source(command: str, unit: str, source: str) -> str:
    # The unit's path as a word of its own (the -c argument), the rest left as it was quoted.
    return re.sub(r"(?<=\s)" + re.escape(unit) + r"(?=\s|$)", lambda _: shlex.quote(source),
                  command)


def expand(entries: list[dict]) -> list[dict]:
    """The entries with every unity unit replaced by one entry per source it includes."""
    result = []
    for entry in entries:
        unit = os.path.join(entry["directory"], entry["file"])
        if not UNITY_SOURCE.search(unit.replace(os.sep, "/")) or not os.path.isfile(unit):
            result.append(entry)
            continue
        for member in unity_members(Path(unit)):
            source = os.path.normpath(os.path.join(os.path.dirname(unit), member))
            copy = dict(entry)
            copy["file"] = source
            if "command" in copy:
                copy["command"] = _replace_source(copy["command"], entry["file"], source)
            if "arguments" in copy:
                copy["arguments"] = [source if a == entry["file"] else a for a in copy["arguments"]]
            result.append(copy)
    return result


def entries(build: Path) -> list[dict]:
    """The expanded compile commands of a configured build folder."""
    return expand(json.loads((build / "compile_commands.json").read_text(encoding="utf-8")))


def main(argv: list[str]) -> int:
    if len(argv) not in (2, 3):
        print(__doc__.strip().splitlines()[-2].strip(), file=sys.stderr)
        return 2
    try:
        expanded = entries(Path(argv[1]))
    except (OSError, ValueError) as failure:
        print(f"compile_commands: cannot read {argv[1]}/compile_commands.json: {failure}",
              file=sys.stderr)
        return 2
    text = json.dumps(expanded, indent=1)
    if len(argv) == 3:
        Path(argv[2]).write_text(text, encoding="utf-8")
    else:
        print(text)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
