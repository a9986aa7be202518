# The SIM combinations of three phase images of 12-bit samples: the intensity, the saturated sum
# at most 4095, and the section, trunc(16 x sqrt(s / 256)) of the phases' spread
# s = (a - b)^2 + (b - c)^2 + (c - a)^2, 4095 where s / 256 reaches 65536.
import sys

import numpy as np

folder = sys.argv[1]
phases = np.load(folder + "/phases.npy").astype(np.int64)
a, b, c = phases[0], phases[1], phases[2]
intensity = np.minimum(a + b + c, 4095).astype(np.uint16)
index = ((a - b) ** 2 + (b - c) ** 2 + (c - a) ** 2) // 256
section = np.where(index >= 65536, 4095, np.trunc(16.0 * np.sqrt(index.astype(np.float64))))
np.save(folder + "/intensity.npy", intensity)
np.save(folder + "/section.npy", section.astype(np.uint16))
