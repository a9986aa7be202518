# The symmetric distance between two point samples of surfaces (a.npy and b.npy, one x, y, z row
# per point) by SciPy's k-d tree: the largest distance from a point of either to the nearest
# point of the other, in distance.npy.
import sys

import numpy as np
from scipy.spatial import cKDTree

folder = sys.argv[1]
a = np.load(folder + "/a.npy").astype(np.float64)
b = np.load(folder + "/b.npy").astype(np.float64)
ab = cKDTree(b).query(a)[0].max()
ba = cKDTree(a).query(b)[0].max()
np.save(folder + "/distance.npy", np.array([max(ab, ba)]))
