#!/usr/bin/env python3
"""Tests of the layering check on a tiny tree: three layered libraries (low <- mid <- top), a test
binary of mid and a program that the test starts."""

import json
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

CHECKER = Path(__file__).resolve().parents[1] / "check_layering.py"

DATA = """\
library low lib/low
library mid lib/mid
    uses low Ext::ext
library top lib/top
    uses mid
support helper
"""

FILES = {
    "lib/low/low.h": "#pragma once\n#include <vector>\n",
    "lib/mid/mid.h": "#pragma once\n#include <lib/low/low.h>\n",
    "lib/mid/mid.cpp": '#include "mid.h"\n',
    "lib/top/top.h": "#pragma once\n#include <lib/mid/mid.h>\n#include <lib/low/low.h>\n",
    "lib/top/main.cpp": "#include <lib/top/top.h>\n",
    "lib/mid/tests/fixture.h": "#pragma once\n#include <lib/mid/mid.h>\n",
    "lib/mid/tests/mid_test.cpp": '#include "fixture.h"\n#include <lib/low/low.h>\n',
}

# Target name -> (cmake --graphviz shape, what it links or needs built).
TARGETS = {
    "low": ("doubleoctagon", []),
    "mid": ("octagon", ["low", "Ext::ext"]),
    "top": ("octagon", ["mid"]),
    "helper": ("octagon", ["top"]),
    "Ext::ext": ("septagon", []),
    "prog": ("egg", ["top"]),
    "mid_tests": ("egg", ["mid", "prog"]),
}

# Source -> the targets that compile it.
BUILT = {
    "lib/mid/mid.cpp": ["mid"],
    "lib/top/main.cpp": ["prog"],
    "lib/mid/tests/mid_test.cpp": ["mid_tests"],
}


class Tree:
    """A fixture tree with its data, target graph and compile commands, changed per case."""

    def __init__(self, folder: Path):
        self.root = folder
        self.data = DATA
        self.files = dict(FILES)
        self.targets = {name: (shape, list(deps)) for name, (shape, deps) in TARGETS.items()}
        self.built = {source: list(targets) for source, targets in BUILT.items()}
        # Target -> the sources it compiles in one unity unit (listed in no other way).
        self.unity: dict[str, list[str]] = {}

    def write(self) -> None:
        for path, text in self.files.items():
            (self.root / path).parent.mkdir(parents=True, exist_ok=True)
            (self.root / path).write_text(text)
        (self.root / "layering.txt").write_text(self.data)
        names = list(self.targets)
        lines = ['digraph "fixture" {']
        for index, (name, (shape, _)) in enumerate(self.targets.items()):
            lines.append(f'    "node{index}" [ label = "{name}", shape = {shape} ];')
        for name, (_, deps) in self.targets.items():
            for dep in deps:
                lines.append(f'    "node{names.index(name)}" -> "node{names.index(dep)}"  '
                             f"// {name} -> {dep}")
        lines.append("}")
        (self.root / "targets.dot").write_text("\n".join(lines) + "\n")
        commands = [
            {"directory": str(self.root / "build"), "file": str(self.root / source),
             "output": f"lib/CMakeFiles/{target}.dir/{Path(source).name}.o"}
            for source, targets in self.built.items() for target in targets
        ]
        for target, sources in self.unity.items():
            unit = self.root / "build" / "lib" / "CMakeFiles" / f"{target}.dir" / "Unity"
            unit.mkdir(parents=True, exist_ok=True)
            (unit / "unity_0_cxx.cxx").write_text("".join(
                f'#include "{self.root / source}"\n' for source in sources))
            commands.append({
                "directory": str(self.root / "build"), "file": str(unit / "unity_0_cxx.cxx"),
                "command": f"c++ -o lib/CMakeFiles/{target}.dir/Unity/unity_0_cxx.cxx.o "
                           f"-c {unit / 'unity_0_cxx.cxx'}"})
        (self.root / "compile_commands.json").write_text(json.dumps(commands))

    def check(self, with_build: bool = True) -> tuple[int, str]:
        self.write()
        args = [sys.executable, str(CHECKER), "--source", str(self.root),
                "--data", str(self.root / "layering.txt")]
        if with_build:
            args += ["--graph", str(self.root / "targets.dot"),
                     "--compile-commands", str(self.root / "compile_commands.json")]
        run = subprocess.run(args, capture_output=True, text=True)
        return run.returncode, run.stderr


class LayeringCheckTest(unittest.TestCase):
    def run_case(self, change, with_build=True):
        with tempfile.TemporaryDirectory() as folder:
            tree = Tree(Path(folder))
            change(tree)
            return tree.check(with_build)

    def test_the_fixture_is_clean(self):
        for with_build in (True, False):
            status, errors = self.run_case(lambda tree: None, with_build)
            self.assertEqual((status, errors), (0, ""))

    def test_faults_fail_with_file_line_and_edge(self):
        def include(path, line):
            return lambda tree: tree.files.__setitem__(path, tree.files[path] + line)

        def set_data(text):
            return lambda tree: setattr(tree, "data", text)

        cases = [
            ("a library includes one above it",
             include("lib/low/low.h", "#include <lib/top/top.h>\n"),
             "lib/low/low.h:3: low -> top: #include <lib/top/top.h> is outside the layering"),
            ("a quoted include is resolved beside the file",
             include("lib/low/low.h", '#include "../mid/mid.h"\n'),
             'lib/low/low.h:3: low -> mid: #include "../mid/mid.h"'),
            ("a library includes test code",
             include("lib/top/top.h", "#include <lib/mid/tests/fixture.h>\n"),
             "lib/top/top.h:4: top -> test code"),
            ("a source lies in no library's folder",
             lambda tree: tree.files.__setitem__("lib/new/new.h", "#pragma once\n"),
             "lib/new/new.h: no library of layering.txt owns the folder lib/new"),
            ("an include names a folder no library owns",
             include("lib/top/top.h", "#include <lib/gone/gone.h>\n"),
             "lib/top/top.h:4: <lib/gone/gone.h> lies in no folder of layering.txt"),
            ("the uses form a cycle", set_data(DATA.replace("library low lib/low",
                                                            "library low lib/low\n    uses top")),
             "cycle in the layering: low -> top -> mid -> low"),
            # mid_tests needs prog built (to start it), which links top; that lends it nothing.
            ("a test includes a library its binary does not link",
             include("lib/mid/tests/mid_test.cpp", "#include <lib/top/top.h>\n"),
             "lib/mid/tests/mid_test.cpp:3: mid_tests -> top: #include <lib/top/top.h>, but "
             "mid_tests does not link top"),
            ("a test compiled in a unity unit is held to what its binary links",
             lambda tree: (tree.built.pop("lib/mid/tests/mid_test.cpp"),
                           tree.unity.__setitem__("mid_tests", ["lib/mid/tests/mid_test.cpp"]),
                           include("lib/mid/tests/mid_test.cpp",
                                   "#include <lib/top/top.h>\n")(tree)),
             "lib/mid/tests/mid_test.cpp:3: mid_tests -> top"),
            ("a test header is held to what its folder's binaries link",
             include("lib/mid/tests/fixture.h", "#include <lib/top/top.h>\n"),
             "lib/mid/tests/fixture.h:3: mid_tests -> top"),
            ("a source is built into another library than the data say",
             lambda tree: tree.built.__setitem__("lib/mid/mid.cpp", ["top"]),
             "lib/mid/mid.cpp: built into top, but layering.txt gives it to mid"),
            ("a link edge goes up", link_edge("low", "mid"),
             "layering.txt:1: link edge low -> mid is outside the layering"),
            ("a link edge goes up to a library's compiled-in schemas",
             lambda tree: (schema_objects(tree), link_edge("low", "mid_schema_Db")(tree)),
             "layering.txt:1: link edge low -> mid is outside the layering"),
            ("a library links an outside library it does not use", link_edge("low", "Ext::ext"),
             "link edge low -> Ext::ext"),
            ("a library of the build is missing from the data",
             lambda tree: tree.targets.__setitem__("extra", ("octagon", [])),
             "the library extra of the build is missing"),
            ("a library of the data is not built", set_data(DATA + "library ghost lib/ghost\n"),
             "layering.txt:7: ghost is not a library of the configured build"),
            ("an exception no longer matches an include",
             set_data(DATA + "exception lib/low/low.h -> lib/top/top.h\n"),
             "layering.txt:7: exception no longer needed"),
        ]
        for name, change, expected in cases:
            with self.subTest(name):
                status, errors = self.run_case(change)
                self.assertEqual(status, 1, errors)
                self.assertIn(expected, errors)

    def test_what_passes(self):
        def exception(tree):
            tree.files["lib/low/low.h"] += "#include <lib/top/top.h>\n"
            tree.data += "exception lib/low/low.h -> lib/top/top.h\n"

        def support_source(tree):
            tree.files["lib/helper/helper.cpp"] = "#include <lib/top/top.h>\n"
            tree.built["lib/helper/helper.cpp"] = ["helper"]
            tree.data += "tests lib/helper\n"

        cases = [
            # Test support may use whatever it links, directly or below.
            ("a support library includes what it links", support_source),
            ("a listed exception", exception),
            ("a link to an outside library the data allow below", link_edge("top", "Ext::ext")),
            ("an order-only edge to a program", link_edge("mid", "prog")),
            ("a link to a library's compiled-in schemas is a link to the library",
             lambda tree: (schema_objects(tree), link_edge("top", "mid_schema_Db")(tree))),
        ]
        for name, change in cases:
            with self.subTest(name):
                self.assertEqual(self.run_case(change), (0, ""))

    def test_unreadable_data_is_reported_with_its_line(self):
        status, errors = self.run_case(lambda tree: setattr(tree, "data", DATA + "uses low\n"))
        self.assertEqual(status, 2)
        self.assertIn("layering.txt:7: 'uses' must be indented below its 'library' line", errors)


def link_edge(source, target):
    return lambda tree: tree.targets[source][1].append(target)


def schema_objects(tree):
    """The object library of mid's embedded schemas, as platform/database/EmbedSchema.cmake makes
    it: linked by what links mid, linking what mid uses."""
    tree.targets["mid_schema_Db"] = ("hexagon", ["low"])
    tree.targets["mid_tests"][1].append("mid_schema_Db")


if __name__ == "__main__":
    unittest.main()
