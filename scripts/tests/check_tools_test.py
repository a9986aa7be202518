#!/usr/bin/env python3
"""Tests of the tool check on a tiny tree: a walk script and a test source that run commands, some
of them in the table, some not, with text that only looks like commands (comments, quotes,
here-documents, arrays, case patterns, arithmetic, the script's own functions)."""

import os
import stat
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

CHECKER = Path(__file__).resolve().parents[1] / "check_tools.py"

TABLE = """\
# command  package
grabber    grabber-utils
viewer     viewer-tools
"""

WALK = """\
#!/usr/bin/env bash
# grabber in a comment runs nothing
helper() { echo "quoted; painter is text"; }
helper
id="$(viewer --root | head -n 1)"
grabber -window root 'shot; painter.png' && sed -n 1p shot
cat <<'EOF'
painter inside a here-document
EOF
packages=(
  painter other
)
case "$id" in
  painter) true ;;
esac
echo "$((width - 2))"
painter --all
"""

SOURCE = """\
#include <string>
const std::string command = "lister --long";
void Run() { Spawn({"grabber", "-window", "root"}); RunTool("lister", {}); }
"""


class ToolCheck(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.root = Path(self.folder.name)
        (self.root / "scripts" / "tests").mkdir(parents=True)
        (self.root / "lib" / "tests").mkdir(parents=True)
        (self.root / "scripts" / "tools.txt").write_text(TABLE)
        (self.root / "scripts" / "tests" / "walk.sh").write_text(WALK)
        (self.root / "lib" / "tests" / "spawn_test.cpp").write_text(SOURCE)
        self.bin = self.root / "bin"
        self.bin.mkdir()

    def tearDown(self):
        self.folder.cleanup()

    def run_check(self, *args):
        environment = dict(os.environ, PATH=f"{self.bin}:/usr/bin:/bin")
        return subprocess.run([sys.executable, str(CHECKER), "--root", str(self.root), *args],
                              capture_output=True, text=True, env=environment)

    def command_on_path(self, name):
        program = self.bin / name
        program.write_text("#!/bin/sh\n")
        program.chmod(program.stat().st_mode | stat.S_IEXEC)

    def test_the_commands_run_without_a_table_line_are_named_where_they_run(self):
        run = self.run_check("--scan-only")
        self.assertEqual(run.returncode, 1)
        named = sorted(line.split(": runs ")[0] + " " + line.split("'")[1]
                       for line in run.stderr.splitlines())
        self.assertEqual(named, ["tools: lib/tests/spawn_test.cpp:2 lister",
                                 "tools: lib/tests/spawn_test.cpp:3 lister",
                                 "tools: scripts/tests/walk.sh:17 painter"])

    def test_a_command_missing_from_the_machine_is_named_with_its_package(self):
        with open(self.root / "scripts" / "tools.txt", "a") as table:
            table.write("painter painter-kit\nlister lister-kit\n")
        for name in ("grabber", "painter", "lister"):
            self.command_on_path(name)
        run = self.run_check()
        self.assertEqual(run.returncode, 1, run.stderr)
        self.assertEqual(run.stderr.strip(),
                         "tools: missing command 'viewer': install the Debian package "
                         "viewer-tools (scripts/setup.sh installs what scripts/tools.txt names)")
        self.command_on_path("viewer")
        self.assertEqual(self.run_check().returncode, 0)


if __name__ == "__main__":
    unittest.main()
