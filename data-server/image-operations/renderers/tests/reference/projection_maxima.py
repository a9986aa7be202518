# The maxima a projection at 0 and 90 degrees shows, of a stack (planes, lines, samples): about
# 'Y' the maximum over the planes (lines x samples) and over x of each plane's line (lines x
# planes); about 'X' the same with lines and columns exchanged (samples x lines, samples x planes).
import sys

import numpy as np

folder = sys.argv[1]
stack = np.load(folder + "/stack.npy")
np.save(folder + "/y0.npy", np.ascontiguousarray(stack.max(axis=0)))
np.save(folder + "/y90.npy", np.ascontiguousarray(stack.max(axis=2).T))
np.save(folder + "/x0.npy", np.ascontiguousarray(stack.max(axis=0).T))
np.save(folder + "/x90.npy", np.ascontiguousarray(stack.max(axis=1).T))
