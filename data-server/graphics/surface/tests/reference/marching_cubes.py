# The iso-surface of volume.npy (samples indexed z, y, x) at the level in level.npy by
# scikit-image's marching cubes: its vertices as x, y, z in vertices.npy, its area in area.npy.
import sys

import numpy as np
from skimage import measure

folder = sys.argv[1]
volume = np.load(folder + "/volume.npy").astype(np.float32)
level = float(np.load(folder + "/level.npy")[0])
vertices, faces, _, _ = measure.marching_cubes(volume, level=level)
np.save(folder + "/vertices.npy", np.ascontiguousarray(vertices[:, ::-1], dtype=np.float32))
np.save(folder + "/area.npy", np.array([measure.mesh_surface_area(vertices, faces)]))
