# Second-order Whittaker smoothing by a dense solve: (W + lam D'D) z = W y.
import sys
import numpy as np

folder = sys.argv[1]
w = np.load(folder + "/weights.npy")
y = np.load(folder + "/values.npy")
lam = float(np.load(folder + "/lambda.npy")[0])
n = w.size
D = np.diff(np.eye(n), 2, axis=0)
A = np.diag(w) + lam * D.T @ D
z = np.linalg.solve(A, w * y)
np.save(folder + "/smoothed.npy", z.astype(np.float64))
