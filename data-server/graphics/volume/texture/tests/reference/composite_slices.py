# Back-to-front alpha compositing of textured slices: for each picture column, the RGBA texels of
# its voxels (the channel's table at each voxel's value, the first voxel the farthest) blended
# over the background as c := a x texel + (1 - a) x c, in floating point. Inputs in the folder
# given: table.npy (256 x 4 bytes), values.npy (columns x voxels bytes), background.npy (3
# bytes); output composite.npy (columns x 3, rounded to bytes).
import sys

import numpy as np

folder = sys.argv[1]
table = np.load(folder + "/table.npy").astype(np.float64) / 255.0
values = np.load(folder + "/values.npy")
background = np.load(folder + "/background.npy").astype(np.float64) / 255.0
texels = table[values]  # columns x voxels x 4
colour = np.tile(background, (values.shape[0], 1))
for k in range(values.shape[1]):
    alpha = texels[:, k, 3:4]
    colour = alpha * texels[:, k, :3] + (1.0 - alpha) * colour
np.save(folder + "/composite.npy", np.round(colour * 255.0))
