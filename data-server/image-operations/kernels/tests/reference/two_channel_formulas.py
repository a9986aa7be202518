# The ratio and arithmetic formulas of two channels in float64, written from their definitions:
# the divisors of (almost) zero replaced, the quotients bounded to +-1e10, and the results stored
# as the destination's samples (8-bit and 12-bit clamped and truncated, float rounded to float32).
#
# Inputs: a, b (paths x samples, float64), destination (paths: 1, 2 or 5), formula (cases: 0-2 the
# ratio's types 1-3, 3 add, 4 subtract, 5 multiply, 6 divide), coefficients (cases x 6).
# Output: stored (paths x cases x samples, float64).
import sys

import numpy as np

BOUND = 1e10


def at_least(value, least):
    if abs(value) >= least:
        return value
    return least if value >= 0 else -least


def factors(c1, c2, c3):
    if c3 > 1e-10 or c3 < -1e-10:
        return c1 / c3, c2 / c3
    k = BOUND if c3 >= 0 else -BOUND
    return k, k


def bounded(n, d, quotient, above, below):
    with np.errstate(all="ignore"):
        r = quotient(n, d)
        upward = d >= 0
        high = d * BOUND
        low = d * -BOUND
        over = np.where(upward, n > high, n < high)
        under = np.where(upward, n < low, n > low)
    r = np.where(over, above, np.where(under, below, r))
    # 0 / 0 has no value; the destinations take 0 for it.
    return np.where((n == 0) & (d == 0), 0.0, r)


def formula_of(kind, c, a, b):
    c1, c2, c3, c4, c5, c6 = c
    if kind in (0, 4):
        k1, k2 = factors(c1, c2, c3)
        return c4 + k1 * a - k2 * b
    if kind == 3:
        k1, k2 = factors(c1, c2, c3)
        return c4 + k1 * a + k2 * b
    if kind == 5:
        return c4 + (a + c1) * (b + c2) / at_least(c3, 0.00001)
    if kind in (1, 6):
        if kind == 6:
            c2 = at_least(c2, 1e-10)
        return bounded(a + c1, b + c2, lambda n, d: c4 + c3 * n / d, c4 + BOUND, c4 - BOUND)
    d = a + c3 * b + c4
    n = a - c1 * b + c2
    return bounded(n, d, lambda n, d: c6 + c5 * n / d, c6 + c5 * BOUND, c6 - c5 * BOUND)


def stored(v, destination):
    if destination == 5:
        return v.astype(np.float32).astype(np.float64)
    most = 255 if destination == 1 else 4095
    with np.errstate(invalid="ignore"):
        kept = v >= 0.5
        return np.where(~kept, 0.0, np.where(v > most + 0.5, most, np.trunc(v)))


folder = sys.argv[1]
a = np.load(folder + "/a.npy")
b = np.load(folder + "/b.npy")
destination = np.load(folder + "/destination.npy")
formula = np.load(folder + "/formula.npy")
coefficients = np.load(folder + "/coefficients.npy")
out = np.zeros((a.shape[0], formula.shape[0], a.shape[1]))
for p in range(a.shape[0]):
    for k in range(formula.shape[0]):
        c = [float(x) for x in coefficients[k]]
        with np.errstate(all="ignore"):
            v = formula_of(int(formula[k]), c, a[p], b[p])
        out[p, k] = stored(v, int(destination[p]))
np.save(folder + "/stored.npy", out)
