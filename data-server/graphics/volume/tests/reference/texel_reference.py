# The texel tests' reference: slices of a volume as RGBA texels, by NumPy's indexing, table lookup
# and the intensity-weighted integer mixing of the channels; and the colour tables of the transfer
# functions in single precision, as their formula is written.
#
# Inputs: channel<j>.npy (planes x lines x samples, uint8 or uint16), colours.npy (channels x 256
# uint32 colour tables, blue in the low byte), values<j>.npy (each channel's value table),
# subsample.npy (sx, sy, sz), slices.npy (rows of axis 0 x / 1 y / 2 z, run origin, run length,
# row origin, row count, fixed), parameters.npy (channels x 6 float32: red, green, blue, ascent,
# offset, maximum). Outputs: slice<k>.npy (rows x run x 4 uint8), tables.npy (channels x 256).
import os
import sys

import numpy as np

folder = sys.argv[1]
load = lambda name: np.load(os.path.join(folder, name + ".npy"))
save = lambda name, value: np.save(os.path.join(folder, name + ".npy"), np.ascontiguousarray(value))

colours = load("colours").astype(np.uint32)
channels = colours.shape[0]
volumes = [load("channel%d" % j) for j in range(channels)]
values = [load("values%d" % j) for j in range(channels)]
sx, sy, sz = [int(v) for v in load("subsample")]

# Each channel's texel bytes per raw value: red, green, blue, alpha of c[t[v]].
texels = []
for j in range(channels):
    entry = colours[j][values[j]]
    rgba = np.stack([(entry >> 16) & 0xFF, (entry >> 8) & 0xFF, entry & 0xFF, entry >> 24], axis=1)
    texels.append(rgba.astype(np.int64))
reciprocal = np.empty(channels * 256, dtype=np.int64)
reciprocal[0] = 65536
reciprocal[1:] = 65536 // np.arange(1, channels * 256)

for k, (axis, run0, runs, row0, rows, fixed) in enumerate(load("slices").astype(np.int64)):
    run = np.arange(run0, run0 + runs)
    row = np.arange(row0, row0 + rows)
    weight = np.zeros((rows, runs), dtype=np.int64)
    sums = np.zeros((rows, runs, 4), dtype=np.int64)
    for j in range(channels):
        v = volumes[j].astype(np.int64)
        if axis == 2:  # rows along y, runs along x, plane fixed
            samples = v[fixed * sz][np.ix_(row * sy, run * sx)]
        elif axis == 1:  # rows along z, runs along x, line fixed
            samples = v[:, fixed * sy, :][np.ix_(row * sz, run * sx)]
        else:  # rows along z, runs along y, column fixed
            samples = v[:, :, fixed * sx][np.ix_(row * sz, run * sy)]
        wide = volumes[j].dtype == np.uint16
        samples = np.minimum(samples, 4095) if wide else samples
        w = samples >> 4 if wide else samples
        weight += w
        sums += w[..., None] * texels[j][samples]
    save("slice%d" % k, ((reciprocal[weight][..., None] * sums) >> 16).astype(np.uint8))

# The colour tables: every product in float32, widened to double only by the + 0.5.
parameters = load("parameters").astype(np.float32)
f32 = np.float32
i = np.arange(256).astype(np.float32)
g = f32(255)
tables = np.empty((channels, 256), dtype=np.uint32)
for j, (red, green, blue, ascent, offset, maximum) in enumerate(parameters):
    def component(c):
        v = (f32(c) * f32(255) / g * i).astype(np.float64) + 0.5
        v = np.where(v < 0.5, 0.0, np.minimum(v, 255.0))
        return v.astype(np.uint32)
    a = ((f32(ascent) * f32(255) / g) * (i + g * f32(offset))).astype(np.float64) + 0.5
    a = np.where(a < 0.5, 0.0, a)
    limit = float(f32(255) * f32(maximum))
    a = np.minimum(a, max(0.0, min(limit, 255.0))).astype(np.uint32)
    tables[j] = component(blue) | component(green) << 8 | component(red) << 16 | a << 24
save("tables", tables)
