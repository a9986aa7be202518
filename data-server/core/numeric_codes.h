// Result codes of the data server's numeric routines (solvers and the root finder).
#pragma once

namespace ostra {

enum NumericCode : int {
    kNumericOk = 0,
    kNumericBadArguments = 1, // too small a system or bad arguments: nothing done
    kNumericNoMemory = 2,
    kNumericSmallPivot = 5, // a pivot smaller in magnitude than DBL_EPSILON
    kNumericNoConvergence = 6,
};

} // namespace ostra
