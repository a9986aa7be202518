# The sample conversions of the image-operation kernels: 12 to 8 bits shifted right by 4 (at most
# 255), 8 to 12 bits times 16.
import sys

import numpy as np

folder = sys.argv[1]
twelve = np.load(folder + "/twelve.npy")
eight = np.load(folder + "/eight.npy")
np.save(folder + "/twelve_to_eight.npy", np.minimum(twelve >> 4, 255).astype(np.uint8))
np.save(folder + "/eight_to_twelve.npy", eight.astype(np.uint16) * 16)
