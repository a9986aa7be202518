# The render series' views with SciPy's rotations: a turn about x or y after the start
# orientation, the move from a start to an end orientation by the linearly scaled Euler angles
# of the relative turn, and the Euler angles ('ZYX', degrees) of given orientations.
import os
import sys

import numpy as np
from scipy.spatial.transform import Rotation

folder = sys.argv[1]
load = lambda name: np.load(os.path.join(folder, name + ".npy"))
save = lambda name, value: np.save(os.path.join(folder, name + ".npy"), np.ascontiguousarray(value))


def orientation(x, y, z):
    return Rotation.from_euler("ZYX", [z, y, x], degrees=True)


# One row per case: mode (0 x, 1 y, 2 start and end), first, difference, start x y z,
# end x y z, t, projection.
cases = load("cases")
views = []
for mode, first, difference, sx, sy, sz, ex, ey, ez, t, p in cases:
    start = orientation(sx, sy, sz)
    if mode < 2:
        axis = "x" if mode == 0 else "y"
        view = Rotation.from_euler(axis, first + p * difference, degrees=True) * start
    else:
        relative = orientation(ex, ey, ez) * start.inv()
        z, y, x = relative.as_euler("ZYX", degrees=True)
        view = orientation(t * x, t * y, t * z) * start
    views.append(view.as_matrix())
save("views", np.array(views))

# n x 3 (x, y, z degrees): back to the angles.
angles = load("angles")
decomposed = [orientation(*a).as_euler("ZYX", degrees=True)[::-1] for a in angles]
save("decomposed", np.array(decomposed))
