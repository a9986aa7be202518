# References of the statistics accumulator on the series v: the moments as its formulas define
# them, evaluated with NumPy, and the confidence half-widths of the mean of the first 2 and the
# first 3 values (1 and 2 degrees of freedom) at probability p from scipy.stats.t. Its ppf is
# good to some 1e-11 only, so the quantile is the root of its cdf, to full precision.
import os
import sys

import numpy as np
from scipy.optimize import brentq
from scipy.stats import t

folder = sys.argv[1]
v = np.load(os.path.join(folder, "v.npy"))
p = float(np.load(os.path.join(folder, "p.npy"))[0])
n = v.size
mean = v.sum() / n
s = v - mean
adev = np.abs(s).sum() / n
var = ((s ** 2).sum() - s.sum() ** 2 / n) / (n - 1)
sd = np.sqrt(var)
skew = (s ** 3).sum() / (n * var * sd)
kurt = (s ** 4).sum() / (n * var ** 2) - 3.0
np.save(os.path.join(folder, "moments.npy"), np.array([mean, adev, sd, var, skew, kurt], dtype="<f8"))
limits = []
for count in (2, 3):
    w = v[:count]
    q = (p + 1.0) * 0.5
    guess = t.ppf(q, count - 1)
    quantile = brentq(lambda x: t.cdf(x, count - 1) - q, 0.5 * guess, 2.0 * guess, xtol=1e-300, rtol=1e-15)
    limits.append(quantile * np.std(w, ddof=1) / np.sqrt(count))
np.save(os.path.join(folder, "limits.npy"), np.array(limits, dtype="<f8"))
