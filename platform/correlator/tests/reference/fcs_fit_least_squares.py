# The fits of the diffusion model by SciPy's bounded least squares, as the reference of the fit
# object's tests. Inputs in the folder given as the argument: x.npy and y.npy (one curve per row),
# code.npy (model code per curve: 2 x components - 1, plus 1 with the triplet term), start.npy,
# lower.npy, upper.npy and free.npy (one row of ten per curve, in the order N, S, T, tauT, F1,
# tauD1, F2, tauD2, F3, tauD3; free 1 for a fitted parameter). Writes p.npy (the parameters after
# the fit, fixed ones as given) and rss.npy (the residual sum of squares).
import os
import sys

import numpy as np
from scipy.optimize import least_squares

folder = sys.argv[1]
load = lambda name: np.load(os.path.join(folder, name + ".npy"))
xs, ys, codes = load("x"), load("y"), load("code")
starts, lowers, uppers, frees = load("start"), load("lower"), load("upper"), load("free")


def model(p, tau, components, triplet):
    n, s, t, tau_t = p[0], p[1], p[2], p[3]
    total = np.zeros_like(tau)
    for j in range(components):
        f, tau_d = p[4 + 2 * j], p[5 + 2 * j]
        total += f / ((1.0 + tau / tau_d) * np.sqrt(1.0 + tau / (s * s * tau_d)))
    k = 1.0 + t / (1.0 - t) * np.exp(-tau / tau_t) if triplet else 1.0
    return 1.0 + total * k / n


results, sums = [], []
for x, y, code, start, lower, upper, free in zip(xs, ys, codes, starts, lowers, uppers, frees):
    components, triplet = (int(code) + 1) // 2, int(code) % 2 == 0
    mask = free > 0.5

    def residuals(q):
        p = start.copy()
        p[mask] = q
        return model(p, x, components, triplet) - y

    fit = least_squares(residuals, start[mask], bounds=(lower[mask], upper[mask]), method="trf",
                        x_scale="jac", xtol=1e-15, ftol=1e-15, gtol=1e-15, max_nfev=20000)
    p = start.copy()
    p[mask] = fit.x
    results.append(p)
    sums.append(float(np.sum(residuals(fit.x) ** 2)))

np.save(os.path.join(folder, "p.npy"), np.array(results, dtype="<f8"))
np.save(os.path.join(folder, "rss.npy"), np.array(sums, dtype="<f8"))
