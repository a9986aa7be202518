# Times SciPy's ndimage on the benchmark's plane: the 3 x 3 binomial, 5 x 5 and 7 x 7 kernels
# (correlate), the separable median (median_filter of (3, 1) then (1, 3)) and the 45 x 45 box
# (uniform_filter), each the best of `rounds` runs, in milliseconds, one "name ms" per line.
# Arguments: the folder holding x.npy, the number of rounds.
import sys
import time

import numpy as np
from scipy import ndimage


def best(rounds, run):
    fastest = float("inf")
    for _ in range(rounds):
        start = time.perf_counter()
        run()
        fastest = min(fastest, time.perf_counter() - start)
    return fastest * 1000.0


def main(folder, rounds):
    x = np.load(f"{folder}/x.npy")
    rng = np.random.default_rng(5)
    binomial = np.array([[1, 2, 1], [2, 4, 2], [1, 2, 1]])
    k5 = rng.integers(1, 20, (5, 5))
    k7 = rng.integers(1, 20, (7, 7))
    runs = {
        "binomial": lambda: ndimage.correlate(x, binomial),
        "general5": lambda: ndimage.correlate(x, k5),
        "general7": lambda: ndimage.correlate(x, k7),
        "median": lambda: ndimage.median_filter(ndimage.median_filter(x, size=(3, 1)),
                                                size=(1, 3)),
        "box45": lambda: ndimage.uniform_filter(x, size=45),
    }
    for name, run in runs.items():
        print(name, best(rounds, run))


if __name__ == "__main__":
    main(sys.argv[1], int(sys.argv[2]))
