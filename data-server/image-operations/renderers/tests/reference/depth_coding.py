# The depth-coded colour image of a stack (planes, lines, samples) in maximum mode: per pixel the
# first maximum in the visiting order (the last plane first, or the first with the rear view, the
# lines then mirrored), the code of its position, and each colour ramp's entry at the code times
# the maximum, shifted down by the sample's bits.
import sys

import numpy as np

folder = sys.argv[1]
stack = np.load(folder + "/stack.npy").astype(np.int64)
flags = np.load(folder + "/flags.npy")  # twelve-bit, rear view, threshold
twelve, rear, threshold = int(flags[0]), int(flags[1]), int(flags[2])
planes = stack.shape[0]
most = 4095 if twelve else 255


def ramps(pieces):
    table = np.zeros(most + 1, dtype=np.int64)
    for a, b, u, w in pieces:
        for k in range(b - a + 1):
            table[a + k] = min(max(u + int((k * (w - u)) / (b - a)), 0), most)
    return table


def wide(v):
    return 1 if v == 1 else (4095 if v == 255 else v * 16)


pieces = [
    [(128, 192, 0, 255), (192, 255, 255, 255)],
    [(1, 64, 0, 255), (64, 192, 255, 255), (192, 255, 255, 0)],
    [(1, 64, 255, 255), (64, 128, 255, 0)],
]
if twelve:
    pieces = [[tuple(wide(v) for v in p) for p in c] for c in pieces]
tables = [ramps(c) for c in pieces]

visited = stack if rear else stack[::-1]
position = np.argmax(visited, axis=0)
maximum = visited.max(axis=0)
shift = 12 if twelve else 16
code = (65536 + position * (0xFE0000 // (planes - 1))) >> shift
code = np.where(maximum > threshold, code, 0)
if rear:
    code = code[:, ::-1]
    maximum = maximum[:, ::-1]
bits = 12 if twelve else 8
for k in range(3):
    np.save(folder + "/c%d.npy" % k, ((tables[k][code] * maximum) >> bits).astype(np.uint16))
