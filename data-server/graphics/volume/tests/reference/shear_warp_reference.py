# The shear-warp tests' references, with NumPy.
#
# exact (one 8-bit channel, view = identity): the integer recurrence C = ((C t) >> 15) + c,
#   T = (T t) >> 15 over z ascending at pixel (x + 1, y + 1) of voxel (x, y), x < X - 1, y < Y - 1,
#   with the (c, t) table c = floor(e f / 2), t = 0x8000 - 128 f; other pixels keep 0x80000000.
# float: the factorisation of the view worked out here, then per slice in the sweep's order a
#   bilinear sample of the slice at each intermediate pixel's sheared position, the same colour
#   and value tables, the new sample laid in front, in floating point; the colour bytes after the
#   end conversion.
#
# Inputs: mode.npy (0 exact, 1 float), channel<j>.npy (Z x Y x X), colours.npy (channels x 256
# uint32, blue in the low byte, opacity in the high byte), values<j>.npy, view.npy (4 x 4),
# aspect.npy (ry, rz), background.npy (the colour word 0x00BBGGRR).
# Outputs: exact.npy (H x W uint32) or colour.npy (H x W x 3 uint8, blue first), geometry.npy
# (W, H and rows 0 and 1 of the intermediate transform).
import math
import os
import sys

import numpy as np

folder = sys.argv[1]
load = lambda name: np.load(os.path.join(folder, name + ".npy"))
save = lambda name, value: np.save(os.path.join(folder, name + ".npy"), np.ascontiguousarray(value))

mode = int(load("mode")[0])
colours = load("colours").astype(np.int64)
channels = colours.shape[0]
volumes = [load("channel%d" % j) for j in range(channels)]
values = [load("values%d" % j).astype(np.int64) for j in range(channels)]
Z, Y, X = volumes[0].shape

if mode == 0:
    e = values[0]
    f = colours[0][e] >> 24
    c = (e * f) // 2
    t = 0x8000 - 128 * f
    C = np.zeros((Y - 1, X - 1), dtype=np.int64)
    T = np.full((Y - 1, X - 1), 0x8000, dtype=np.int64)
    for z in range(Z):
        s = volumes[0][z, : Y - 1, : X - 1].astype(np.int64)
        C = ((C * t[s]) >> 15) + c[s]
        T = (T * t[s]) >> 15
    out = np.full((Y + 2, X + 2), 0x80000000, dtype=np.uint32)
    out[1:Y, 1:X] = (C | (T << 16)).astype(np.uint32)
    save("exact", out)
    sys.exit(0)

# The factorisation, from the view alone.
V = load("view").astype(np.float64)
ry, rz = load("aspect").astype(np.float64)
S = V @ np.diag([1.0, ry, rz, 1.0])
G = np.linalg.inv(S)
g = np.abs(G[:3, 2])
principal = 0 if g[0] > g[2] and g[0] > g[1] else 1 if g[1] > g[2] else 2
a_axis = 1 if principal == 0 else 0
b_axis = 1 if principal == 2 else 2
theta = math.atan2(S[1, a_axis], S[0, a_axis])
c_, s_ = math.cos(-theta), math.sin(-theta)
Rz = np.array([[c_, -s_, 0, 0], [s_, c_, 0, 0], [0, 0, 1, 0], [0, 0, 0, 1]])
M = Rz @ S
p = 1.0 / M[0, a_axis]
q = 1.0 / abs(M[1, b_axis])
M = np.diag([p, q, 1.0, 1.0]) @ M
corners = np.array([[x, y, z, 1.0] for x in (0, X - 1) for y in (0, Y - 1) for z in (0, Z - 1)])
projected = corners @ M.T
xmin, xmax = projected[:, 0].min() - 1, projected[:, 0].max() + 1
ymin, ymax = projected[:, 1].min() - 1, projected[:, 1].max() + 1
M[0, 3] -= math.floor(xmin)
M[1, 3] -= math.floor(ymin)
W = int(math.ceil(xmax) - math.floor(xmin)) + 1
H = int(math.ceil(ymax) - math.floor(ymin)) + 1
save("geometry", np.concatenate([[W, H], M[0], M[1]]))

extent = [X, Y, Z]
Na, Nb, Nc = extent[a_axis], extent[b_axis], extent[principal]
# The slice c of channel j as an (a, b) array, samples limited to 12 bits.
def slice_of(j, c):
    v = volumes[j].astype(np.float64)
    if volumes[j].dtype == np.uint16:
        v = np.minimum(v, 4095)
    vol = np.transpose(v, (2, 1, 0))  # x, y, z
    index = [slice(None)] * 3
    index[principal] = c
    plane = vol[tuple(index)]  # the two remaining axes in order x, y, z
    return plane if a_axis < b_axis else plane.T

py, px = np.mgrid[0:H, 0:W].astype(np.float64)
order = range(Nc) if M[2, principal] > 0 else range(Nc - 1, -1, -1)
background = int(load("background")[0])
bg = np.array([(background >> 16) & 0xFF, (background >> 8) & 0xFF, background & 0xFF], float)
Cs = np.zeros((H, W))
Ts = np.ones((H, W))
mixed = np.broadcast_to(bg, (H, W, 3)).copy()
eps = 1e-9
for c in order:
    b = (py - M[1, principal] * c - M[1, 3]) / M[1, b_axis]
    a = px - M[0, b_axis] * b - M[0, principal] * c - M[0, 3]
    y_first = M[1, principal] * c + M[1, 3]
    y_last = y_first + M[1, b_axis] * (Nb - 1)
    low, high = min(y_first, y_last), max(y_first, y_last)
    inside = (a >= -eps) & (a < Na - 1 - eps) & (py >= low - eps) & (py < high - eps)
    a0 = np.clip(np.floor(a + eps), 0, Na - 2).astype(int)
    b0 = np.clip(np.floor(b + eps), 0, Nb - 2).astype(int)
    fa = np.clip(a - a0, 0, 1)
    fb = np.clip(b - b0, 0, 1)
    sums = np.zeros((H, W, 5))
    for j in range(channels):
        sl = slice_of(j, c)
        s = ((1 - fa) * (1 - fb) * sl[a0, b0] + fa * (1 - fb) * sl[a0 + 1, b0] +
             (1 - fa) * fb * sl[a0, b0 + 1] + fa * fb * sl[a0 + 1, b0 + 1])
        e = values[j][np.floor(s + eps).astype(int)]
        entry = colours[j][e]
        if channels == 1:
            alpha = (entry >> 24) / 256.0
            Cs = np.where(inside, Cs * (1 - alpha) + e * alpha, Cs)
            Ts = np.where(inside, Ts * (1 - alpha), Ts)
        else:
            for k, shift in enumerate((0, 8, 16, 24)):
                sums[..., k] += ((entry >> shift) & 0xFF) * e
            sums[..., 4] += e
    if channels > 1:
        total = np.maximum(sums[..., 4], 1e-30)
        alpha = np.where(sums[..., 4] > 0, sums[..., 3] / total, 0.0) / 256.0
        for k in range(3):
            colour = sums[..., k] / total
            mixed[..., k] = np.where(inside, mixed[..., k] + (colour - mixed[..., k]) * alpha,
                                     mixed[..., k])
        Ts = np.where(inside, Ts * (1 - alpha), Ts)

if channels == 1:
    index = np.clip(np.floor(Cs + eps), 0, 255).astype(int)
    entry = colours[0][index]
    out = np.stack([(entry >> shift) & 0xFF for shift in (0, 8, 16)], axis=-1) + bg * Ts[..., None]
else:
    out = mixed
save("colour", np.clip(np.floor(out + eps), 0, 255).astype(np.uint8))
