# The data lines of a history file as a plain reader takes them: every line after the header and
# the rule line, cut at "|" and stripped; the fields joined by tabs, one line per data line.
import sys

with open(sys.argv[1], encoding="cp1252", newline="") as f:
    lines = f.read().split("\r\n")
for line in lines[2:]:
    if line:
        print("\t".join(field.strip() for field in line.split("|")))
