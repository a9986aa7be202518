# The height statistics of a map over its non-zero levels: mean, mean absolute deviation,
# root-mean-square deviation, peak to valley, skewness and (plain) kurtosis, in levels.
import sys

import numpy as np
from scipy import stats

folder = sys.argv[1]
h = np.load(folder + "/heights.npy").astype(np.float64)
v = h[h != 0]
m = np.mean(v)
out = [m, np.mean(np.abs(v - m)), np.sqrt(np.mean((v - m) ** 2)), np.ptp(v),
       stats.skew(v), stats.kurtosis(v, fisher=False)]
np.save(folder + "/statistics.npy", np.array(out, dtype=np.float64))
