# The render property file tests' independent reader and writer of the multi-channel file, from
# its layout alone: CR LF line ends, one TAB per open block, "key = value" lines, one zero byte.
# Reads file.npy (the bytes the program wrote), checks the layout and saves the values in file
# order as values.npy; writes a file of its own with other numbers as written.npy.
import os
import sys

import numpy as np

folder = sys.argv[1]
data = bytes(np.load(os.path.join(folder, "file.npy")))

VERSION = "Vebo Halmo KYR 710 - Render property file for multiple channels Version"
SCENE = ["LigthAmbient", "LigthAmbientColor", "LigthDirectional", "LigthDiffuseColor",
         "BackgroundColor", "LigthDistance", "LigthAzimut", "LigthElongation", "ProjectionAngle",
         "ProjectionDistance", "UseChannelColors", "NumberChannels"]
CHANNEL = ["MaterialAmbient", "MaterialSpecular", "MaterialShininess", "TransparencyAscent",
           "TransparencyOffset", "TransparencyMaximum", "MaterialAmbientColor",
           "MaterialSpecularColor"]
COLOURS = {"LigthAmbientColor", "LigthDiffuseColor", "BackgroundColor", "MaterialAmbientColor",
           "MaterialSpecularColor"}
COUNTS = {"UseChannelColors", "NumberChannels"}

assert data.endswith(b"END\r\n\x00"), "the file ends with the last END, CR LF and a zero byte"
assert data.count(b"\x00") == 1
text = data[:-1].decode("cp1252")
lines = text.split("\r\n")
assert lines[-1] == "", "every line ends with CR LF"
lines = lines[:-1]
assert "\n" not in text.replace("\r\n", ""), "no bare line feed"


def key_value(line, depth):
    assert line.startswith("\t" * depth) and not line.startswith("\t" * (depth + 1)), line
    key, value = line[depth:].split(" = ", 1)
    return key, value


def number(key, value):
    if key in COLOURS or key in COUNTS:
        assert value.isdigit(), (key, value)
        return float(int(value))
    whole, decimals = value.lstrip("-").split(".")
    assert whole.isdigit() and len(decimals) == 3, (key, value)
    return float(value)


values = []
key, value = key_value(lines[0], 0)
assert key == VERSION and value == "1.000"
assert lines[1] == "BEGIN Render properties 10000"
assert key_value(lines[2], 1)[0] == "Name"
for i, expected in enumerate(SCENE):
    key, value = key_value(lines[3 + i], 1)
    assert key == expected, (key, expected)
    values.append(number(key, value))
at = 3 + len(SCENE)
assert lines[at] == "END"
at += 1
for channel in range(int(values[-1])):
    assert lines[at] == "BEGIN Channel%d 10000" % channel, lines[at]
    for i, expected in enumerate(CHANNEL):
        key, value = key_value(lines[at + 1 + i], 1)
        assert key == expected, (key, expected)
        values.append(number(key, value))
    at += 1 + len(CHANNEL)
    assert lines[at] == "END"
    at += 1
assert at == len(lines)
np.save(os.path.join(folder, "values.npy"), np.array(values, dtype=np.float64))

# A file of its own: the same model with the written values, formatted here.
out = [VERSION + " = 1.000", "BEGIN Render properties 10000", "\tName = Cells"]
for i, key in enumerate(SCENE):
    v = values[i]
    out.append("\t%s = %s" % (key, "%d" % v if key in COLOURS or key in COUNTS else "%.3f" % v))
out.append("END")
for channel in range(int(values[len(SCENE) - 1])):
    out.append("BEGIN Channel%d 10000" % channel)
    for i, key in enumerate(CHANNEL):
        v = values[len(SCENE) + channel * len(CHANNEL) + i]
        out.append("\t%s = %s" % (key, "%d" % v if key in COLOURS else "%.3f" % v))
    out.append("END")
written = ("\r\n".join(out) + "\r\n").encode("cp1252") + b"\x00"
np.save(os.path.join(folder, "written.npy"), np.frombuffer(written, dtype=np.uint8))
