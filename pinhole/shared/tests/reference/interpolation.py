# References of the interpolation routines. Cases are laid end to end: case k has len[k] points
# and 5 query abscissas.
#   p*: the polynomial through the points (numpy.polyfit of degree n - 1, numpy.polyval) -> poly
#   s*: the cubic spline (scipy.interpolate.CubicSpline) with end slopes sslope[2k], sslope[2k+1];
#       a slope above 9.9e29 makes that end natural -> spline
import os
import sys

import numpy as np
from scipy.interpolate import CubicSpline

folder = sys.argv[1]


def load(name):
    return np.load(os.path.join(folder, name + ".npy"))


def cases(prefix):
    xa, ya, lengths, xq = load(prefix + "xa"), load(prefix + "ya"), load(prefix + "len"), load(prefix + "xq")
    start = 0
    for k, n in enumerate(lengths):
        yield k, xa[start:start + n], ya[start:start + n], xq[5 * k:5 * k + 5]
        start += n


poly = [np.polyval(np.polyfit(x, y, len(x) - 1), q) for _, x, y, q in cases("p")]
np.save(os.path.join(folder, "poly.npy"), np.concatenate(poly).astype("<f8"))

slopes = load("sslope")
spline = []
for k, x, y, q in cases("s"):
    ends = []
    for slope in slopes[2 * k:2 * k + 2]:
        ends.append((2, 0.0) if slope > 9.9e29 else (1, float(slope)))
    spline.append(CubicSpline(x, y, bc_type=tuple(ends))(q))
np.save(os.path.join(folder, "spline.npy"), np.concatenate(spline).astype("<f8"))
