# The slice extraction: stacks [first_t:last_t+1:n_t] and planes [first_z:last_z+1:n_z] of a
# (t, z, y, x) image; one result per row of `ranges`, flattened and joined.
import sys

import numpy as np

folder = sys.argv[1]
ranges = np.load(folder + "/ranges.npy")
for name in ("eight", "twelve", "float"):
    image = np.load(folder + "/" + name + ".npy")
    parts = [image[ft:lt + 1:nt, fz:lz + 1:nz].ravel() for ft, lt, nt, fz, lz, nz in ranges]
    np.save(folder + "/" + name + "_slices.npy", np.concatenate(parts))
