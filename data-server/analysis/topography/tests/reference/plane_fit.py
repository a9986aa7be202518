# The least-squares plane z = ax x + ay y + c through the non-zero heights (x the sample, y the
# line index), and the solution of a 3 x 3 system.
import sys

import numpy as np

folder = sys.argv[1]
h = np.load(folder + "/heights.npy").astype(np.float64)
y, x = np.nonzero(h)
a = np.column_stack([x, y, np.ones_like(x)]).astype(np.float64)
plane, *_ = np.linalg.lstsq(a, h[y, x], rcond=None)
np.save(folder + "/plane.npy", plane)
m = np.load(folder + "/matrix.npy")
b = np.load(folder + "/rhs.npy")
np.save(folder + "/solution.npy", np.linalg.solve(m, b))
