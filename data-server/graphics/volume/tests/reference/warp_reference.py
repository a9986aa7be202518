# The shear-warp picture's warp, with NumPy and SciPy: the output picture of an intermediate image
# turned, scaled and centred, in 16.16 fixed point as the renderer computes it, and SciPy's
# bilinear interpolation at the same positions.
#
# Inputs: image.npy (H x W uint32, bytes blue, green, red, T), settings.npy (float64: output width,
# height, output centre x, y, image centre x, y, span scale, row scale (zoom included), turn in
# radians).
# Outputs: inside.npy (h x w uint8, 1 where the position and its bilinear neighbours lie in the
# image), fixed.npy (h x w uint32: the 16.16 bilinear bytes), scipy.npy (h x w x 4 float64).
import math
import os
import sys

import numpy as np
from scipy import ndimage

folder = sys.argv[1]
load = lambda name: np.load(os.path.join(folder, name + ".npy"))
save = lambda name, value: np.save(os.path.join(folder, name + ".npy"), np.ascontiguousarray(value))

image = load("image").astype(np.int64)
w, h, ocx, ocy, cx, cy, span, row, theta = load("settings")
w, h = int(w), int(h)
H, W = image.shape

# Output position to image position: T(c) S(1 / span, 1 / row) Rz(-theta) T(-oc).
c, s = math.cos(-theta), math.sin(-theta)
T1 = np.array([[1, 0, cx], [0, 1, cy], [0, 0, 1]], dtype=np.float64)
S = np.diag([1 / span, 1 / row, 1])
R = np.array([[c, -s, 0], [s, c, 0], [0, 0, 1]])
T2 = np.array([[1, 0, -ocx], [0, 1, -ocy], [0, 0, 1]], dtype=np.float64)
Q = T1 @ S @ R @ T2

fixed = lambda x: np.trunc(x * 65536.0).astype(np.int64)
dx, dy = int(fixed(Q[0, 0])), int(fixed(Q[1, 0]))
r = np.arange(h, dtype=np.float64)
sx = fixed(Q[0, 1] * r + Q[0, 2])[:, None] + np.arange(w, dtype=np.int64)[None, :] * dx
sy = fixed(Q[1, 1] * r + Q[1, 2])[:, None] + np.arange(w, dtype=np.int64)[None, :] * dy
inside = (sx >= 0) & (sx < (W - 1) * 65536) & (sy >= 0) & (sy < (H - 1) * 65536)

x0 = np.where(inside, sx >> 16, 0)
y0 = np.where(inside, sy >> 16, 0)
fx = sx & 0xFFFF
fy = sy & 0xFFFF
out = np.zeros((h, w), dtype=np.int64)
spline = np.zeros((h, w, 4))
for b in range(4):
    byte = (image >> (8 * b)) & 0xFF
    p00, p01 = byte[y0, x0], byte[y0, np.minimum(x0 + 1, W - 1)]
    p10, p11 = byte[np.minimum(y0 + 1, H - 1), x0], byte[np.minimum(y0 + 1, H - 1), np.minimum(x0 + 1, W - 1)]
    top = (p00 * (65536 - fx) + p01 * fx) >> 16
    bottom = (p10 * (65536 - fx) + p11 * fx) >> 16
    out |= (((65536 - fy) * top + fy * bottom) >> 16) << (8 * b)
    spline[:, :, b] = ndimage.map_coordinates(byte.astype(np.float64), [sy / 65536.0, sx / 65536.0],
                                              order=1, mode="nearest")
save("inside", inside.astype(np.uint8))
save("fixed", np.where(inside, out, 0).astype(np.uint32))
save("scipy", spline)
