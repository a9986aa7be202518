# The tables of the interpolated contrast and brightness at plane positions: per position the
# brightness blended linearly and the contrast geometrically between the values at the first and
# the last index (the nearer end's value outside, 0.5 there when ignore_outside), the gain
# 10000 above a contrast of 0.995 else 0.5 / (1 - k), and the four tables (8 from 8, 8 from 12,
# 12 from 8, 12 from 12) truncated toward zero and clamped.
import sys

import numpy as np

folder = sys.argv[1]
levels = np.load(folder + "/levels.npy")  # brightness first, last, contrast first, last
indices = np.load(folder + "/indices.npy")  # first index, last index, ignore_outside
positions = np.load(folder + "/positions.npy")
b0, b1, k0, k1 = levels
first, last, ignore = (int(v) for v in indices)


def at(p, a, b, geometric):
    if p < first:
        return 0.5 if ignore else a
    if p > last:
        return 0.5 if ignore else b
    w = 0.5 if first >= last else (p - first) / (last - first)
    if geometric:
        return np.exp((1 - w) * np.log(a) + w * np.log(b))
    return (1 - w) * a + w * b


def table(values, most):
    return np.clip(np.trunc(values), 0, most).astype(np.uint16)


tables = []
for p in positions:
    b = at(int(p), b0, b1, False)
    k = at(int(p), k0, k1, True)
    g = 10000.0 if k > 0.995 else 0.5 / (1 - k)
    v8 = np.arange(256, dtype=np.float64)
    v12 = np.arange(4096, dtype=np.float64)
    o8 = (b - 0.5) * 512 + (1 - g) * 128
    o12 = (b - 0.5) * 4096 + (1 - g) * 2048
    tables.append(table(o8 + v8 * g, 255))
    tables.append(table(o8 + np.floor(v12 / 16) * g, 255))
    tables.append(table(o12 + 16 * v8 * g, 4095))
    tables.append(table(o12 + v12 * g, 4095))
np.save(folder + "/tables.npy", np.concatenate(tables))
