# The fraction of a circular Gaussian spot inside an offset disc by SciPy: with sigma = w/2 the
# squared distance of a photon from the disc's centre, over sigma squared, is noncentral
# chi-squared with 2 degrees of freedom and noncentrality (a/sigma)^2. Inputs a.npy, r.npy and
# w.npy (offset, disc radius and 1/e^2 spot radius, one row each) in the folder given as the
# argument; writes t.npy there.
import os
import sys

import numpy as np
from scipy.stats import ncx2

folder = sys.argv[1]
a = np.load(os.path.join(folder, "a.npy"))
r = np.load(os.path.join(folder, "r.npy"))
w = np.load(os.path.join(folder, "w.npy"))
sigma = w / 2.0
t = ncx2.cdf((r / sigma) ** 2, 2, (a / sigma) ** 2)
np.save(os.path.join(folder, "t.npy"), t.astype("<f8"))
