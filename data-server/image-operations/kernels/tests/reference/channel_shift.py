# The channel shift: destination sample (y, x) = source sample (y + shift_y, x + shift_x), 0 where
# that falls outside the plane; one result per row of `shifts` (shift_x, shift_y).
import sys

import numpy as np


def shifted(plane, sx, sy):
    out = np.zeros_like(plane)
    lines, samples = plane.shape
    ys = slice(max(0, -sy), min(lines, lines - sy))
    xs = slice(max(0, -sx), min(samples, samples - sx))
    ys_from = slice(ys.start + sy, ys.stop + sy)
    xs_from = slice(xs.start + sx, xs.stop + sx)
    if ys.start < ys.stop and xs.start < xs.stop:
        out[ys, xs] = plane[ys_from, xs_from]
    return out


folder = sys.argv[1]
shifts = np.load(folder + "/shifts.npy")
for name in ("eight", "twelve", "float"):
    planes = np.load(folder + "/" + name + ".npy")
    results = np.stack([shifted(planes, int(sx), int(sy)) for sx, sy in shifts])
    np.save(folder + "/" + name + "_shifted.npy", results)
