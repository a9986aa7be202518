# Brightness and contrast written into an image: each sample through its channel's table, at the
# index (sample x scale) AND mask: the sample (8-bit from 8-bit), its low 12 bits (from 12-bit) or
# 16 times it (12-bit from 8-bit).
import sys

import numpy as np

folder = sys.argv[1]
source = np.load(folder + "/source.npy").astype(np.int64)
table = np.load(folder + "/table.npy")
scale, mask = (int(v) for v in np.load(folder + "/index.npy"))
np.save(folder + "/mapped.npy", table[(source * scale) & mask])
