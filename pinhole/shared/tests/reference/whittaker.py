# The Whittaker smoother by NumPy's dense solve: z solves (W + lambda D'D) z = W y, D the second
# differences of n points. Inputs y.npy, w.npy (n values each) and lam.npy (one value) in the
# folder given as the argument; writes z.npy there.
import os
import sys

import numpy as np

folder = sys.argv[1]
y = np.load(os.path.join(folder, "y.npy"))
w = np.load(os.path.join(folder, "w.npy"))
lam = float(np.load(os.path.join(folder, "lam.npy"))[0])
n = y.size
D = np.diff(np.eye(n), 2, axis=0)
z = np.linalg.solve(np.diag(w) + lam * D.T @ D, w * y)
np.save(os.path.join(folder, "z.npy"), z.astype("<f8"))
