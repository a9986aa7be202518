# The voxel transparency engine's reference, with NumPy: the colour of each column of uniform
# blocks of a one-channel volume seen straight along z, by back-to-front alpha compositing over
# the background in floating point.
#
# Inputs: blocks.npy (planes x rows x columns of block values, uint8), colours.npy (256 uint32:
# blue, green, red, opacity bytes from the low end), background.npy (the colour word 0x00BBGGRR),
# size.npy (the block side in voxels).
# Output: colour.npy (rows x columns x 3 float64, blue first).
import os
import sys

import numpy as np

folder = sys.argv[1]
load = lambda name: np.load(os.path.join(folder, name + ".npy"))
save = lambda name, value: np.save(os.path.join(folder, name + ".npy"), np.ascontiguousarray(value))

blocks = load("blocks").astype(np.int64)
colours = load("colours").astype(np.int64)
background = int(load("background")[0])
size = int(load("size")[0])

bytes_of = lambda word, b: ((word >> (8 * b)) & 0xFF).astype(np.float64)
# The background word has red in the low byte; the table entries blue.
out = np.empty(blocks.shape[1:] + (3,))
for b in range(3):
    out[:, :, b] = (background >> (8 * (2 - b))) & 0xFF
for z in range(blocks.shape[0] * size):  # from the back (z = 0) to the front
    entry = colours[blocks[z // size]]
    alpha = bytes_of(entry, 3) / 255.0
    for b in range(3):
        out[:, :, b] = alpha * bytes_of(entry, b) + (1 - alpha) * out[:, :, b]
save("colour", out)
