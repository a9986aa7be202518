# The inverses of the matrices in m.npy (n x 4 x 4) by NumPy, into inverse.npy.
import sys

import numpy as np

folder = sys.argv[1]
matrices = np.load(folder + "/m.npy")
np.save(folder + "/inverse.npy", np.linalg.inv(matrices))
