# The coincidence histogram by NumPy: histogram2d of the (channel 1, channel 2) pairs over
# `columns` x `rows` equal classes from each channel's minimum to its maximum, and the counts
# scaled so that the fullest class holds 255.
import sys
import numpy as np

folder = sys.argv[1]
a = np.load(folder + "/a.npy")
b = np.load(folder + "/b.npy")
columns, rows = (int(v) for v in np.load(folder + "/shape.npy"))
edges_a = np.linspace(a.min(), a.max(), columns + 1)
edges_b = np.linspace(b.min(), b.max(), rows + 1)
h, _, _ = np.histogram2d(a, b, bins=[edges_a, edges_b])
counts = np.ascontiguousarray(h.T).astype(np.uint32)  # rows of channel 2, bottom row first
pixels = np.floor(counts * (255.0 / counts.max())).astype(np.uint8)
np.save(folder + "/counts.npy", counts)
np.save(folder + "/pixels.npy", pixels)
