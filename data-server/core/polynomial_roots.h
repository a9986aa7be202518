// All complex roots of a real polynomial, by Muller's method with deflation.
#pragma once

#include <data-server/core/numeric_codes.h>
#include <data-server/core/ostra_export.h>

#include <complex>
#include <cstdint>
#include <vector>

namespace ostra {

// `coefficients` holds degree + 1 values, the constant first. Leading coefficients of magnitude
// at most DBL_EPSILON are dropped first (so fewer roots may come back; a constant gives none).
// kNumericOk with the roots; kNumericBadArguments for a degree below 1 or a null array;
// kNumericNoConvergence when a root needs more than 500 steps.
OSTRA_EXPORT int FindPolynomialRoots(std::int32_t degree, const double* coefficients,
                                     std::vector<std::complex<double>>& roots);

} // namespace ostra
