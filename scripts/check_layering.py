#!/usr/bin/env python3
"""Checks the layering of the suite against scripts/layering.txt.

Every #include of every C++ source of the tree is mapped to the library that owns the included
file, and fails when the including code may not use that library. With --build (a configured
build folder) the link edges of `cmake --graphviz` are checked too, and sources built into a test
binary or program are held to what that target links. A cycle in the data fails as well.

Usage: scripts/check_layering.py [--build DIR] [--source DIR] [--data FILE]
       scripts/check_layering.py [--graph FILE] [--compile-commands FILE] ...
Exit status 0 when clean, 1 on a layering error, 2 on bad arguments or data that cannot be read.
"""

from __future__ import annotations

import argparse
import json
import os
import re
import subprocess
import sys
from dataclasses import dataclass, field
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import compile_commands  # noqa: E402  (beside this script)

SOURCE_SUFFIXES = {".h", ".hpp", ".cpp", ".cc", ".cxx", ".def", ".inc"}
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
# Node shapes of `cmake --graphviz` for libraries built by the project itself.
LIBRARY_SHAPES = {"octagon", "doubleoctagon", "tripleoctagon", "pentagon", "hexagon"}
GRAPH_NODE = re.compile(r'^\s*"(node\d+)"\s*\[\s*label\s*=\s*"([^"]+)"\s*,\s*shape\s*=\s*(\w+)')
GRAPH_EDGE = re.compile(r'^\s*"(node\d+)"\s*->\s*"(node\d+)"')
# The target a unit is built for: the folder of its object file (a precompiled header included
# from a holder target's folder names another target, so only the -o path counts).
OBJECT_TARGET = re.compile(r"(?:^|\s)-o\s+\S*?CMakeFiles/([^/]+)\.dir/")
# Targets that only hold precompiled headers or the version stamp for others: no layer of their
# own.
PCH_HOLDER = re.compile(r"^(kyr_pch_|kyr_version_stamp$)")
# The object library that compiles a static library's embedded schemas once
# (platform/database/EmbedSchema.cmake: <library>_schema_<name>) is part of that library.
SCHEMA_OBJECTS = re.compile(r"^(.+)_schema_\w+$")


class DataError(Exception):
    """The layering data cannot be read."""


@dataclass
class Library:
    name: str
    folders: list[str]
    uses: list[str] = field(default_factory=list)
    line: int = 0


@dataclass
class Exemption:
    includer: str
    included: str
    line: int
    used: bool = False


@dataclass
class Layering:
    path: str
    libraries: dict[str, Library] = field(default_factory=dict)
    support: set[str] = field(default_factory=set)
    test_folders: list[str] = field(default_factory=list)
    exceptions: list[Exemption] = field(default_factory=list)


def parse_layering(path: Path) -> Layering:
    data = Layering(path=str(path))
    current: Library | None = None
    owners: dict[str, str] = {}
    for number, raw in enumerate(path.read_text(encoding="utf-8").splitlines(), start=1):
        words = raw.split("#", 1)[0].split()
        if not words:
            continue
        keyword, rest = words[0], words[1:]
        where = f"{path}:{number}"
        if keyword == "library":
            if len(rest) < 2:
                raise DataError(f"{where}: 'library' needs a target and at least one folder")
            name = rest[0]
            if name in data.libraries or name in data.support:
                raise DataError(f"{where}: {name} is declared twice")
            for folder in rest[1:]:
                folder = folder.strip("/")
                if folder in owners:
                    raise DataError(f"{where}: {folder} already belongs to {owners[folder]}")
                owners[folder] = name
            current = Library(name, [f.strip("/") for f in rest[1:]], line=number)
            data.libraries[name] = current
        elif keyword == "uses":
            if current is None or not raw[:1].isspace():
                raise DataError(f"{where}: 'uses' must be indented below its 'library' line")
            current.uses.extend(rest)
        elif keyword == "support":
            for name in rest:
                if name in data.libraries or name in data.support:
                    raise DataError(f"{where}: {name} is declared twice")
                data.support.add(name)
            current = None
        elif keyword == "tests":
            data.test_folders.extend(f.strip("/") for f in rest)
            current = None
        elif keyword == "exception":
            if len(rest) != 3 or rest[1] != "->":
                raise DataError(f"{where}: write 'exception <file> -> <included file>'")
            data.exceptions.append(Exemption(rest[0], rest[2], number))
            current = None
        else:
            raise DataError(f"{where}: unknown keyword '{keyword}'")
    return data


class Checker:
    def __init__(self, root: Path, data: Layering, data_name: str):
        self.root = root
        self.data = data
        self.data_name = data_name
        self.errors: set[str] = set()
        self.closures: dict[str, frozenset[str]] = {}
        self.graph_nodes: dict[str, str] = {}  # target name -> node shape
        self.graph_edges: dict[str, set[str]] = {}
        self.have_graph = False
        self.built_into: dict[str, set[str]] = {}  # source path -> targets compiling it
        self.project_dirs = {
            entry.name
            for entry in root.iterdir()
            if entry.is_dir() and not entry.name.startswith((".", "build"))
        }
        self.includes_checked = 0
        self.links_checked = 0

    def error(self, message: str) -> None:
        self.errors.add(message)

    # --- The data ----------------------------------------------------------------------------

    def check_data(self) -> None:
        """Every name used is known and the uses form no cycle."""
        for library in self.data.libraries.values():
            for used in library.uses:
                if used in self.data.support:
                    self.error(f"{self.data.path}:{library.line}: {library.name} uses the test "
                               f"support library {used}")
        state: dict[str, int] = {}  # 1: on the current path, 2: done
        path: list[str] = []

        def visit(name: str) -> None:
            state[name] = 1
            path.append(name)
            for used in self.data.libraries[name].uses:
                if used not in self.data.libraries:
                    continue
                if state.get(used) == 1:
                    cycle = path[path.index(used):] + [used]
                    self.error(f"{self.data.path}:{self.data.libraries[name].line}: cycle in the "
                               f"layering: {' -> '.join(cycle)}")
                elif used not in state:
                    visit(used)
            path.pop()
            state[name] = 2

        for name in self.data.libraries:
            if name not in state:
                visit(name)

    def closure(self, name: str) -> frozenset[str]:
        """What a library may use: its uses and, in turn, theirs (cycles already reported)."""
        if name in self.closures:
            return self.closures[name]
        self.closures[name] = frozenset()  # stops the walk on a cycle
        found: set[str] = set()
        for used in self.data.libraries[name].uses:
            found.add(used)
            if used in self.data.libraries:
                found |= self.closure(used)
        self.closures[name] = frozenset(found)
        return self.closures[name]

    # --- Ownership ---------------------------------------------------------------------------

    @staticmethod
    def covers(entry: str, path: str) -> bool:
        return path == entry or path.startswith(entry + "/") or os.path.splitext(path)[0] == entry

    def owner(self, path: str) -> tuple[str, str | None] | None:
        """('library', name) or ('test', home) for a path of the tree, home being the library
        whose folder holds the tests folder (or None); None when nobody owns the path."""
        parts = path.split("/")
        if "tests" in parts[:-1]:
            home = self.owner("/".join(parts[: parts.index("tests")]))
            return ("test", home[1] if home else None)
        best: tuple[int, tuple[str, str | None]] | None = None
        for library in self.data.libraries.values():
            for folder in library.folders:
                if self.covers(folder, path) and (best is None or len(folder) > best[0]):
                    best = (len(folder), ("library", library.name))
        for folder in self.data.test_folders:
            if self.covers(folder, path) and (best is None or len(folder) > best[0]):
                best = (len(folder), ("test", None))
        return best[1] if best else None

    def resolve(self, includer: str, quote: str, name: str) -> str | None:
        """The tree path an include names, or None for a header from outside the tree."""
        if quote == '"':
            beside = os.path.normpath(os.path.join(os.path.dirname(includer), name))
            if not beside.startswith("..") and (self.root / beside).is_file():
                return beside
        path = os.path.normpath(name)
        if path.split("/")[0] in self.project_dirs:
            return path
        return None

    # --- The build ---------------------------------------------------------------------------

    def read_graph(self, dot: Path) -> None:
        ids: dict[str, str] = {}
        edges: list[tuple[str, str]] = []
        for line in dot.read_text(encoding="utf-8").splitlines():
            node = GRAPH_NODE.match(line)
            if node and PCH_HOLDER.match(node.group(2)):
                continue
            if node:
                ids[node.group(1)] = node.group(2)
                self.graph_nodes[node.group(2)] = node.group(3)
                continue
            edge = GRAPH_EDGE.match(line)
            if edge:
                edges.append((edge.group(1), edge.group(2)))
        for node, name in ids.items():
            owner = SCHEMA_OBJECTS.match(name)
            if owner and owner.group(1) in self.graph_nodes:
                del self.graph_nodes[name]
                ids[node] = owner.group(1)
        for source, target in edges:
            if source in ids and target in ids and ids[source] != ids[target]:
                self.graph_edges.setdefault(ids[source], set()).add(ids[target])
        self.have_graph = True

    def read_compile_commands(self, path: Path) -> None:
        # One entry per source, also for the sources that a unity unit compiles together.
        for entry in compile_commands.expand(json.loads(path.read_text(encoding="utf-8"))):
            output = entry.get("output")
            target = (OBJECT_TARGET.search(" -o " + output) if output
                      else OBJECT_TARGET.search(entry.get("command", "")))
            if not target:
                continue
            source = Path(entry["directory"], entry["file"]).resolve()
            try:
                relative = source.relative_to(self.root.resolve()).as_posix()
            except ValueError:
                continue  # generated in the build folder
            if relative.split("/")[0] in self.project_dirs:
                self.built_into.setdefault(relative, set()).add(target.group(1))

    def is_project_library(self, name: str) -> bool:
        return self.graph_nodes.get(name) in LIBRARY_SHAPES and "::" not in name

    def linked(self, target: str) -> frozenset[str]:
        """What a target links, directly or below: the graph's edges and the data's uses."""
        seen: set[str] = set()
        pending = list(self.graph_edges.get(target, ()))
        while pending:
            name = pending.pop()
            # A program it only needs built (to start it) lends it nothing to include.
            if name in seen or self.graph_nodes.get(name) not in LIBRARY_SHAPES | {"septagon"}:
                continue
            seen.add(name)
            pending.extend(self.graph_edges.get(name, ()))
            if name in self.data.libraries:
                pending.extend(self.closure(name))
        return frozenset(seen)

    def check_links(self) -> None:
        for name, shape in sorted(self.graph_nodes.items()):
            if not self.is_project_library(name):
                continue
            if name not in self.data.libraries and name not in self.data.support:
                self.error(f"{self.data_name}: the library {name} of the build is missing; add it "
                           f"with the libraries it uses (or as 'support' for test support)")
        for library in self.data.libraries.values():
            where = f"{self.data.path}:{library.line}"
            if not self.is_project_library(library.name):
                self.error(f"{where}: {library.name} is not a library of the configured build")
            for used in library.uses:
                if used not in self.data.libraries and used not in self.graph_nodes:
                    self.error(f"{where}: {library.name} uses {used}, which the build does not "
                               f"know")
            for used in sorted(self.graph_edges.get(library.name, ())):
                if self.graph_nodes.get(used) not in LIBRARY_SHAPES | {"septagon"}:
                    continue  # an order-only dependency (a code generator, a custom target)
                self.links_checked += 1
                if used != library.name and used not in self.closure(library.name):
                    self.error(f"{where}: link edge {library.name} -> {used} is outside the "
                               f"layering: {library.name} may use "
                               f"{self.allowed_text(library.name)}")

    # --- Includes ----------------------------------------------------------------------------

    def allowed_text(self, library: str) -> str:
        allowed = sorted(n for n in self.closure(library) if n in self.data.libraries)
        return ", ".join(allowed) if allowed else "no other library"

    def sources(self) -> list[str]:
        found = []
        for top in sorted(self.project_dirs):
            for folder, dirs, files in os.walk(self.root / top):
                dirs[:] = sorted(d for d in dirs if not d.startswith("."))
                for file in sorted(files):
                    if os.path.splitext(file)[1] in SOURCE_SUFFIXES:
                        found.append((Path(folder) / file).relative_to(self.root).as_posix())
        return found

    def exempt(self, includer: str, included: str) -> bool:
        for exemption in self.data.exceptions:
            if exemption.includer == includer and exemption.included == included:
                exemption.used = True
                return True
        return False

    def check_sources(self) -> None:
        sources = self.sources()
        built_in_folder: dict[str, set[str]] = {}
        for source, targets in self.built_into.items():
            built_in_folder.setdefault(os.path.dirname(source), set()).update(targets)
        unowned_folders: set[str] = set()
        for source in sources:
            own = self.owner(source)
            if own is None:
                folder = os.path.dirname(source)
                if folder not in unowned_folders:
                    unowned_folders.add(folder)
                    self.error(f"{source}: no library of {self.data_name} owns the folder "
                               f"{folder}; add it")
                continue
            includes = self.read_includes(source)
            for target in sorted(self.built_into.get(source, ())):
                if target in self.data.libraries:
                    if own != ("library", target):
                        owned_by = own[1] if own[0] == "library" else "test code"
                        self.error(f"{source}: built into {target}, but {self.data_name} gives "
                                   f"it to {owned_by}")
                    self.check_library_includes(source, target, includes)
                else:
                    self.check_test_includes(source, {target}, includes)
            if source in self.built_into:
                continue
            if own[0] == "library":
                self.check_library_includes(source, own[1], includes)
            else:
                targets = built_in_folder.get(os.path.dirname(source), set())
                if targets:
                    self.check_test_includes(source, targets, includes)

    def read_includes(self, source: str) -> list[tuple[int, str, str]]:
        found = []
        text = (self.root / source).read_text(encoding="utf-8", errors="replace")
        for number, line in enumerate(text.splitlines(), start=1):
            match = INCLUDE.match(line)
            if not match:
                continue
            path = self.resolve(source, match.group(1), match.group(2))
            if path is not None:
                spelled = f"<{match.group(2)}>" if match.group(1) == "<" else f'"{match.group(2)}"'
                found.append((number, spelled, path))
        return found

    def included_owner(self, source: str, number: int, spelled: str, path: str):
        own = self.owner(path)
        if own is None:
            self.error(f"{source}:{number}: {spelled} lies in no folder of {self.data_name}")
        return own

    def check_library_includes(self, source: str, library: str, includes) -> None:
        allowed = self.closure(library)
        for number, spelled, path in includes:
            self.includes_checked += 1
            own = self.included_owner(source, number, spelled, path)
            if own is None or own == ("library", library):
                continue
            if own[0] == "library" and own[1] in allowed:
                continue
            if self.exempt(source, path):
                continue
            what = "test code" if own[0] == "test" else own[1]
            self.error(f"{source}:{number}: {library} -> {what}: #include {spelled} is outside "
                       f"the layering; {library} may use {self.allowed_text(library)}")

    def check_test_includes(self, source: str, targets: set[str], includes) -> None:
        # The tests of a library stand on its layer; beyond it, on what their binary links.
        allowed: set[str] = set()
        home = self.owner(source)[1]
        if home is not None:
            allowed |= self.closure(home) | {home}
        for target in targets:
            allowed |= self.linked(target)
            allowed.add(target)
        for number, spelled, path in includes:
            self.includes_checked += 1
            own = self.included_owner(source, number, spelled, path)
            if own is None or own[0] == "test" or own[1] in allowed:
                continue
            if self.exempt(source, path):
                continue
            names = " or ".join(sorted(targets))
            self.error(f"{source}:{number}: {names} -> {own[1]}: #include {spelled}, but "
                       f"{names} does not link {own[1]}")

    def check_exceptions(self) -> None:
        for exemption in self.data.exceptions:
            if not exemption.used:
                self.error(f"{self.data.path}:{exemption.line}: exception no longer needed "
                           f"({exemption.includer} no longer needs it): remove the line")


def graphviz(build: Path) -> Path:
    """Writes the build's target graph into the build folder and returns the main file."""
    out = build.resolve() / "layering"
    out.mkdir(exist_ok=True)
    dot = out / "targets.dot"
    subprocess.run(["cmake", f"--graphviz={dot}", "."], cwd=build, check=True,
                   stdout=subprocess.DEVNULL)
    return dot


def main(argv: list[str]) -> int:
    here = Path(__file__).resolve().parent
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--source", type=Path, default=here.parent, help="the tree to check")
    parser.add_argument("--data", type=Path, help="the layering data (scripts/layering.txt)")
    parser.add_argument("--build", type=Path, help="a configured build folder")
    parser.add_argument("--graph", type=Path, help="the output of cmake --graphviz")
    parser.add_argument("--compile-commands", type=Path, help="the build's compile_commands.json")
    args = parser.parse_args(argv)

    root = args.source.resolve()
    data_path = args.data or root / "scripts" / "layering.txt"
    try:
        data = parse_layering(data_path)
    except (OSError, DataError) as failure:
        print(f"layering: {failure}", file=sys.stderr)
        return 2
    try:
        data_name = data_path.resolve().relative_to(root).as_posix()
    except ValueError:
        data_name = str(data_path)
    data.path = data_name

    checker = Checker(root, data, data_name)
    graph, commands = args.graph, args.compile_commands
    if args.build:
        try:
            graph = graph or graphviz(args.build)
        except (OSError, subprocess.CalledProcessError) as failure:
            print(f"layering: cmake --graphviz failed in {args.build}: {failure}", file=sys.stderr)
            return 2
        commands = commands or args.build / "compile_commands.json"
    try:
        if graph:
            checker.read_graph(graph)
        if commands:
            checker.read_compile_commands(commands)
    except (OSError, ValueError, KeyError) as failure:
        print(f"layering: cannot read the build: {failure}", file=sys.stderr)
        return 2

    checker.check_data()
    checker.check_sources()
    checker.check_exceptions()
    if checker.have_graph:
        checker.check_links()

    for message in sorted(checker.errors):
        print(message, file=sys.stderr)
    links = f", {checker.links_checked} link edges" if checker.have_graph else ""
    summary = f"{checker.includes_checked} includes{links} against {data_name}"
    if checker.errors:
        print(f"layering: {len(checker.errors)} errors in {summary}", file=sys.stderr)
        return 1
    print(f"layering: clean: {summary}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
