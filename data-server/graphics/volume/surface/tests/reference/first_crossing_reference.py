# The surface projector's reference, with NumPy: the first crossing of a threshold along every ray
# of a view straight along an axis, where each intermediate pixel samples one voxel.
#
# Inputs: volume.npy (D x H x W, uint16; values above 4095 count as 4095), settings.npy (float64: threshold in data units, axis
# (0: the view along z, rays z = D - 1 ... 0 through voxel (x, y) at pixel (x + 1, y + 1) for
# x < W - 1, y < H - 1; 1: the view along x, rays x = 0 ... W - 1 through voxel (y, z) at pixel
# (y + 1, D - z) for y < H - 1, z >= 1), the depth step c per slice).
# Output: depth.npy (Q x P float64): on a ray whose samples s_0, s_1, ... (front first) first
# exceed the threshold T at s_t, with s_-1 = 0, the crossing lies at position t - 1 + (T - s_t-1)
# / (s_t - s_t-1) and its depth is c (position - (n - 1) / 2); elsewhere the most negative float.
import os
import sys

import numpy as np

folder = sys.argv[1]
load = lambda name: np.load(os.path.join(folder, name + ".npy"))
save = lambda name, value: np.save(os.path.join(folder, name + ".npy"), np.ascontiguousarray(value))

volume = np.minimum(load("volume").astype(np.float64), 4095.0)  # 2-byte samples count up to 4095
T, axis, c = load("settings")
D, H, W = volume.shape
none = float(-np.finfo(np.float32).max)

if axis == 0:
    rays = volume[::-1, : H - 1, : W - 1]  # (n, H - 1, W - 1), the front first
    P, Q, n = W + 2, H + 2, D
else:
    rays = np.transpose(volume[1:, : H - 1, :], (2, 1, 0))  # (W, H - 1, D - 1): x, y, z - 1
    P, Q, n = H + 2, D + 2, W

above = rays > T
crossed = above.any(axis=0)
t = np.argmax(above, axis=0)
hit = np.take_along_axis(rays, t[None], axis=0)[0]
previous = np.where(t > 0, np.take_along_axis(rays, np.maximum(t - 1, 0)[None], axis=0)[0], 0.0)
position = t - 1 + (T - previous) / (hit - previous)
depth = np.where(crossed, c * (position - (n - 1) / 2.0), none)

out = np.full((Q, P), none)
if axis == 0:
    out[1:H, 1:W] = depth
else:
    # voxel (y, z) at pixel (y + 1, D - z), z = 1 ... D - 1
    for z in range(1, D):
        out[D - z, 1:H] = depth[:, z - 1]
save("depth", out)
