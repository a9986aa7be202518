# The matrix tests' reference: inverses, products and mapped points with NumPy, rotations about an
# axis with SciPy's rotation vectors.
import os
import sys

import numpy as np
from scipy.spatial.transform import Rotation

folder = sys.argv[1]
load = lambda name: np.load(os.path.join(folder, name + ".npy"))
save = lambda name, value: np.save(os.path.join(folder, name + ".npy"), np.ascontiguousarray(value))

a = load("a")            # n x 4 x 4
b = load("b")            # n x 4 x 4
points = load("points")  # n x 3
save("inverse", np.linalg.inv(a))
save("product", a @ b)
homogeneous = np.concatenate([points, np.ones((len(points), 1))], axis=1)
mapped = np.einsum("nij,nj->ni", a, homogeneous)
save("mapped", mapped[:, :3] / mapped[:, 3:4])

angles = load("angles")  # n, degrees
axes = load("axes")      # n x 3
unit = axes / np.linalg.norm(axes, axis=1, keepdims=True)
save("rotation", Rotation.from_rotvec(unit * np.radians(angles)[:, None]).as_matrix())
