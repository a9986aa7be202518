# The filters of the convolution filter computed with SciPy's ndimage on each plane of a batch,
# written from their definitions: a kernel correlated with the plane, normalised, offset, rounded
# to nearest even and clipped (or subtracted from the centre sample), the 1-2-1 binomial shifted
# by 4, the median of (3, 1) then (1, 3) windows, and the box mean as window sums times the
# truncated reciprocal of the window's samples. Only the samples the whole window covers are
# compared by the tests, so the edge mode does not matter.
#
# Inputs: x (planes x rows x samples, uint16), kernels (cases x 7 x 7, int32: rows x columns
# from the top left), spec (cases x 5, int32: operation 0 correlate, 1 binomial, 2 median, 3 box;
# height; width; largest value; subtract), coef (cases x 2, float64: normalisation, offset).
# Output: out (cases x planes x rows x samples, int64).
import sys

import numpy as np
from scipy import ndimage


def correlate(plane, kernel, norm, offset, most, subtract):
    sums = ndimage.correlate(plane.astype(np.int64), kernel.astype(np.int64), mode="constant")
    value = sums.astype(np.float64) * norm + offset
    if subtract:
        value = plane.astype(np.float64) - value
    return np.clip(np.rint(value), 0, most).astype(np.int64)


def binomial(plane):
    k = np.array([[1, 2, 1], [2, 4, 2], [1, 2, 1]], dtype=np.int64)
    return ndimage.correlate(plane.astype(np.int64), k, mode="constant") >> 4


def median(plane):
    vertical = ndimage.median_filter(plane, size=(3, 1), mode="constant")
    return ndimage.median_filter(vertical, size=(1, 3), mode="constant").astype(np.int64)


def box(plane, h, w):
    # Window sums centred like a correlation with an odd window of ones.
    p = plane.astype(np.int64)
    c = np.zeros((p.shape[0] + 1, p.shape[1] + 1), dtype=np.int64)
    c[1:, 1:] = p.cumsum(0).cumsum(1)
    sums = c[h:, w:] - c[:-h, w:] - c[h:, :-w] + c[:-h, :-w]
    f = (2**32 // w) // h
    means = (sums * f) >> 32
    out = np.zeros(p.shape, dtype=np.int64)
    top = (h - 1) // 2
    left = (w - 1) // 2
    out[top:top + means.shape[0], left:left + means.shape[1]] = means
    return out


def main(folder):
    x = np.load(f"{folder}/x.npy")
    kernels = np.load(f"{folder}/kernels.npy")
    spec = np.load(f"{folder}/spec.npy")
    coef = np.load(f"{folder}/coef.npy")
    out = np.zeros((spec.shape[0],) + x.shape, dtype=np.int64)
    for c, (op, h, w, most, subtract) in enumerate(spec):
        for z, plane in enumerate(x):
            if op == 0:
                k = kernels[c, :h, :w]
                out[c, z] = correlate(plane, k, coef[c, 0], coef[c, 1], most, subtract)
            elif op == 1:
                out[c, z] = binomial(plane)
            elif op == 2:
                out[c, z] = median(plane)
            else:
                out[c, z] = box(plane, h, w)
    np.save(f"{folder}/out.npy", out)


if __name__ == "__main__":
    main(sys.argv[1])
