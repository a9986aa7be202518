# The heights of a stack (planes, lines, samples), the last plane visited first. Peak method:
# argmax gives the first position E of the maximum, the last position F of it from the reversed
# stack; a plateau gives (E + F) B / 2, else the parabola through E - 1, E, E + 1 refines E.
# Phase method: NumPy's least-squares fit of c0 + c1 cos p + c2 sin p along z.
import sys

import numpy as np

folder = sys.argv[1]
stack = np.load(folder + "/stack.npy").astype(np.float64)
period = float(np.load(folder + "/period.npy")[0])
planes = stack.shape[0]
visited = stack[::-1]
scale = 255.0 / (planes - 1)
e = np.argmax(visited, axis=0)
f = planes - 1 - np.argmax(visited[::-1], axis=0)
lines, samples = np.indices(e.shape)
below = visited[np.clip(e - 1, 0, planes - 1), lines, samples]
centre = visited[e, lines, samples]
above = visited[np.clip(e + 1, 0, planes - 1), lines, samples]
with np.errstate(divide="ignore", invalid="ignore"):
    step = np.clip((above - below) / ((2.0 * centre - below - above) * 2.0), -1.0, 1.0)
    refined = (e + step) * scale
height = np.where(e < f, (e + f) * scale / 2.0,
                  np.where(e == 0, 0.0, np.where(e == planes - 1, (planes - 1) * scale, refined)))
height = np.minimum(np.trunc(height), 255).astype(np.uint8)
height = np.where(centre > 0, height, 0).astype(np.uint8)  # lower threshold 0: maxima above 0
np.save(folder + "/peak.npy", height)

p = 2.0 * np.pi * np.arange(planes) / period
design = np.stack([np.ones(planes), np.cos(p), np.sin(p)], axis=1)
coefficients, *_ = np.linalg.lstsq(design, stack.reshape(planes, -1), rcond=None)
c1 = coefficients[1].reshape(stack.shape[1:])
c2 = coefficients[2].reshape(stack.shape[1:])
phase = np.trunc(127.0 / np.pi * np.arctan2(c2, c1) + 1.0).astype(np.int64) & 0xFF
np.save(folder + "/phase.npy", phase.astype(np.uint8))
