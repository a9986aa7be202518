# References of the root finder, the linear least squares and the Gauss-Jordan elimination.
#   ridder: scipy.optimize.ridder on the cubics rc[4k..4k+3] (highest power first) between
#           rx[2k] and rx[2k+1] -> ridder
#   lsq:    x, y, sig; basis 1, x, x², x³; parameters with lia 0 held at la -> lsq_a, lsq_cov
#           (inv(AᵀA) of the fitted columns, zeros for the held ones), lsq_chisq
#   gj:     gja (n x n, n = gjn), gjb (n x 2) -> gj_inv, gj_x
import os
import sys

import numpy as np
from scipy.optimize import ridder

folder = sys.argv[1]


def load(name):
    return np.load(os.path.join(folder, name + ".npy"))


def save(name, value):
    np.save(os.path.join(folder, name + ".npy"), np.asarray(value, dtype="<f8").ravel())


rc, rx = load("rc"), load("rx")
roots = []
for k in range(len(rx) // 2):
    c = rc[4 * k:4 * k + 4]
    roots.append(ridder(lambda t: np.polyval(c, t), rx[2 * k], rx[2 * k + 1], xtol=1e-14, rtol=1e-15, maxiter=200))
save("ridder", roots)

x, y, sig, ia, a = load("lx"), load("ly"), load("lsig"), load("lia"), load("la").copy()
basis = np.vander(x, 4, increasing=True)
held = ia == 0
target = (y - basis[:, held] @ a[held]) / sig
design = basis[:, ~held] / sig[:, None]
fitted, *_ = np.linalg.lstsq(design, target, rcond=None)
a[~held] = fitted
cov = np.zeros((4, 4))
cov[np.ix_(~held, ~held)] = np.linalg.inv(design.T @ design)
save("lsq_a", a)
save("lsq_cov", cov)
save("lsq_chisq", [np.sum(((y - basis @ a) / sig) ** 2)])

n = int(load("gjn")[0])
A = load("gja").reshape(n, n)
B = load("gjb").reshape(n, 2)
save("gj_inv", np.linalg.inv(A))
save("gj_x", np.linalg.solve(A, B))
