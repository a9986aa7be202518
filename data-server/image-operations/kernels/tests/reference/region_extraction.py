# The region extraction: for each rectangle (left, top, width, height) and its mask rows (one bit
# per sample, least significant bit first, rows of whole 32-bit words), where(mask, source, 0)
# over the rectangle of every (t, z) plane, flattened and joined.
import sys

import numpy as np

folder = sys.argv[1]
rects = np.load(folder + "/rects.npy")
bits = np.load(folder + "/bits.npy")
for name in ("eight", "twelve", "float"):
    image = np.load(folder + "/" + name + ".npy")
    parts = []
    offset = 0
    for left, top, width, height in rects:
        row_bytes = ((width + 31) >> 3) & ~3
        rows = bits[offset:offset + row_bytes * height].reshape(height, row_bytes)
        offset += row_bytes * height
        mask = np.unpackbits(rows, axis=1, bitorder="little")[:, :width].astype(bool)
        region = image[:, :, top:top + height, left:left + width]
        parts.append(np.where(mask, region, 0).astype(image.dtype).ravel())
    np.save(folder + "/" + name + "_regions.npy", np.concatenate(parts))
