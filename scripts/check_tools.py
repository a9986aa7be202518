#!/usr/bin/env python3
"""Checks the outside commands of the build, the tests and the scripts against scripts/tools.txt.

Two faults fail the check, each named with what to do about it:
  - a shell script, a Python script or a test source runs a command that scripts/tools.txt does
    not name (with the Debian package that brings it), and that no Debian system has anyway;
  - a command that scripts/tools.txt names is not on this machine's PATH: its package is missing
    from the set-up (scripts/setup.sh installs every package the table names).

Usage: check_tools.py [--root DIR] [--scan-only]   (--scan-only: the first check alone)
"""

import argparse
import os
import re
import shutil
import sys
from pathlib import Path

# Commands every Debian system has (the essential packages and what debootstrap's minimal base
# installs with them), and the shell's own words.
BASE_COMMANDS = set("""
    [ basename cat chmod chown cmp comm cp cut date dd df diff dirname du echo env expr false find
    getent grep gunzip gzip head id install join kill ln locale localedef ls md5sum mkdir mkfifo
    mktemp mv nproc od paste printf pwd readlink realpath rm rmdir sed seq setsid sh sha256sum
    sleep sort split stat sync tac tail tar tee test timeout touch tr true truncate uname uniq wc
    which xargs yes awk mawk bash dash flock getopt dpkg dpkg-query apt-get apt-cache sudo
""".split())
SHELL_WORDS = set("""
    if then else elif fi for while until do done case esac in function select time ! { } [[ ]]
    cd local export unset set shift source . eval exec exit return trap wait declare typeset
    readonly let : break continue command type hash getopts alias ulimit umask pushd popd jobs
    read mapfile readarray shopt disown builtin
""".split())
# Words that start a command in front of the one that runs.
PREFIXES = {"exec", "command", "time", "!", "then", "do", "else", "elif", "if", "while", "until",
            "xargs", "timeout", "sudo", "env", "nohup"}

SKIPPED_FOLDERS = {"build", ".git", "node_modules", "corpus"}
# The check's own tests, whose fixtures name made-up commands.
SKIPPED_FILES = {"check_tools_test.py"}


def read_table(path):
    """The table's commands and packages: {command: package}."""
    table = {}
    for number, line in enumerate(path.read_text().splitlines(), 1):
        words = line.split("#", 1)[0].split()
        if not words:
            continue
        if len(words) != 2:
            raise SystemExit(f"{path}:{number}: expected '<command> <package>', found {line!r}")
        table[words[0]] = words[1]
    return table


def shell_code(text):
    """(line, code) for the script's lines, with comments, here-documents, quoted text and array
    words taken out; a command substitution inside double quotes stays as a segment of its own."""
    lines = strip_quotes(text).split("\n")
    out = []
    terminator = None
    in_array = False
    originals = text.split("\n")
    for number, code in enumerate(lines, 1):
        original = originals[number - 1] if number <= len(originals) else ""
        if terminator is not None:
            if original.strip() == terminator:
                terminator = None
            continue
        heredoc = re.search(r"<<-?\s*['\"]?(\w+)['\"]?", original)
        if heredoc:
            terminator = heredoc.group(1)
        # The words of an array are no commands, also over several lines.
        if in_array:
            in_array = ")" not in code
            continue
        code = re.sub(r"=\([^)]*\)", "=@", code)
        if re.search(r"\w\+?=\(", code):
            in_array = True
            code = code.split("=(", 1)[0] + "=@"
        # A case pattern ("no)", "*)") is no command.
        code = re.sub(r"(^|;;)\s*[\w*|.-]+\)", " ; ", code)
        out.append((number, code))
    return out


def strip_quotes(text):
    """The text with quoted parts replaced by "@" (their new lines kept)."""
    result = []
    i = 0
    quote = None
    while i < len(text):
        c = text[i]
        if quote == "'":
            if c == "'":
                quote = None
            elif c == "\n":
                result.append(c)
            i += 1
            continue
        if quote == '"':
            if c == "\\":
                i += 2
                continue
            if c == '"':
                quote = None
                result.append(" @ ")
            elif text.startswith("$((", i):
                end = text.find("))", i)
                i = len(text) if end < 0 else end + 2
                continue
            elif text.startswith("$(", i):
                depth, j = 1, i + 2
                while j < len(text) and depth:
                    depth += {"(": 1, ")": -1}.get(text[j], 0)
                    j += 1
                result.append(" ; " + strip_quotes(text[i + 2:j - 1]) + " ; ")
                i = j
                continue
            elif c == "\n":
                result.append(c)
            i += 1
            continue
        if c in "'\"":
            quote = c
            if c == "'":
                result.append(" @ ")
        elif c == "#" and (i == 0 or text[i - 1] in " \t;\n"):
            end = text.find("\n", i)
            i = len(text) if end < 0 else end
            continue
        elif c == "\\":
            result.append(text[i:i + 2])
            i += 2
            continue
        else:
            result.append(c)
        i += 1
    return "".join(result)


def shell_functions(path):
    return set(re.findall(r"^\s*(?:function\s+)?([A-Za-z_][\w-]*)\s*\(\)",
                          path.read_text(errors="replace"), re.M))


def shell_commands(path, functions=frozenset()):
    """(line, command) for the first word of every command of a shell script; `functions` are
    the names the scripts define (a walk's helpers come from the file it sources)."""
    text = path.read_text(errors="replace")
    functions = set(functions) | shell_functions(path)
    found = []
    for number, code in shell_code(text):
        code = re.sub(r"\$\(\(.*?\)\)", " @ ", code)  # arithmetic
        for segment in re.split(r"\|\||&&|[|;&`(){}]|\$\(", code):
            words = segment.split()
            while words and (words[0] in PREFIXES or re.match(r"^\w+=", words[0])
                             or re.match(r"^[0-9]*[<>]", words[0])):
                words = words[1:]
                if words and words[0] in {"-v", "-p"}:
                    words = words[1:]
            if not words:
                continue
            word = words[0]
            if not re.match(r"^[A-Za-z][\w.+-]*$", word):
                continue
            if word in SHELL_WORDS or word in functions:
                continue
            found.append((number, word))
    return found


# The calls through which C++ tests and Python scripts start a program, with the program's name
# as the first text of the call.
PROGRAM_CALLS = [
    re.compile(r'(?:Spawn|RunTool|runTool|SpawnTool)\(\s*\{?\s*"([A-Za-z][\w.+-]*)"'),
    re.compile(r'CommandOutput\(\s*"([A-Za-z][\w.+-]*)[ "]'),
    re.compile(r'QProcess::execute\(\s*(?:QStringLiteral\()?"([A-Za-z][\w.+-]*)"'),
    re.compile(r'\.start\(\s*(?:QStringLiteral\()?"([A-Za-z][\w.+-]*)"'),
    re.compile(r'args\.insert\(args\.begin\(\),\s*"([A-Za-z][\w.+-]*)"'),
    re.compile(r'(?:std::string|QByteArray|QString)\s+command\s*=\s*"([A-Za-z][\w.+-]*) '),
    re.compile(r'subprocess\.\w+\(\s*\[\s*"([A-Za-z][\w.+-]*)"'),
]


def call_commands(path):
    found = []
    for number, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
        for pattern in PROGRAM_CALLS:
            found += [(number, name) for name in pattern.findall(line)]
    return found


def sources(root):
    for folder, folders, files in os.walk(root):
        folders[:] = [f for f in folders if f not in SKIPPED_FOLDERS and not f.startswith(".")]
        for name in files:
            if name in SKIPPED_FILES:
                continue
            path = Path(folder) / name
            if name.endswith(".sh"):
                yield path, shell_commands
            elif name.endswith(".py"):
                yield path, call_commands
            elif name.endswith((".cpp", ".h")) and ("tests" in path.parts or "testing" in path.parts):
                yield path, call_commands


def unlisted(root, table):
    """Every use of a command the table does not name, as 'file:line: text'."""
    problems = []
    found = sorted(sources(root))
    functions = set()
    for path, scan in found:
        if scan is shell_commands:
            functions |= shell_functions(path)
    for path, scan in found:
        uses = scan(path, functions) if scan is shell_commands else scan(path)
        for number, command in uses:
            if command in table or command in BASE_COMMANDS:
                continue
            problems.append(f"{path.relative_to(root)}:{number}: runs '{command}', which "
                            f"scripts/tools.txt does not name with its Debian package")
    return problems


def missing(table):
    return [f"missing command '{command}': install the Debian package {package} "
            f"(scripts/setup.sh installs what scripts/tools.txt names)"
            for command, package in table.items() if shutil.which(command) is None]


def main(argv):
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", default=Path(__file__).resolve().parent.parent, type=Path)
    parser.add_argument("--scan-only", action="store_true")
    args = parser.parse_args(argv)
    root = args.root.resolve()
    table = read_table(root / "scripts" / "tools.txt")
    problems = unlisted(root, table)
    if not args.scan_only:
        problems += missing(table)
    for problem in problems:
        print(f"tools: {problem}", file=sys.stderr)
    if problems:
        return 1
    print(f"tools: clean: {len(table)} commands, each on the PATH"
          if not args.scan_only else f"tools: clean: {len(table)} commands")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
