# The iso-surface of volume.npy (samples indexed z, y, x) at 127.5 by scikit-image's marching
# cubes: its vertices as x, y, z in vertices.npy, and its area in area.npy.
import sys

import numpy as np
from skimage import measure

folder = sys.argv[1]
volume = np.load(folder + "/volume.npy").astype(np.float32)
vertices, faces, _, _ = measure.marching_cubes(volume, level=127.5)
np.save(folder + "/vertices.npy", np.ascontiguousarray(vertices[:, ::-1], dtype=np.float32))
np.save(folder + "/area.npy", np.array([measure.mesh_surface_area(vertices, faces)]))
