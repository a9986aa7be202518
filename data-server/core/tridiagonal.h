// Solvers for tridiagonal systems, plain and cyclic (periodic).
#pragma once

#include <data-server/core/numeric_codes.h>
#include <data-server/core/ostra_export.h>

#include <cstdint>

namespace ostra {

// A tridiagonal system of n variables in three arrays of n doubles: a[i] multiplies x[i-1] in
// row i (a[0] unused), b[i] is the diagonal, c[i] multiplies x[i+1] (c[n-1] unused).
// Solves in place: r holds the right-hand side and receives the solution. With `factor` the
// matrix is factorised into a and b first; without it the factorisation left there by an
// earlier call on the same matrix is used again. n < 2: kNumericBadArguments; a pivot below
// DBL_EPSILON: kNumericSmallPivot. On failure r is unchanged.
OSTRA_EXPORT int SolveTridiagonal(std::int32_t n, double* a, double* b, double* c, double* r,
                                  bool factor);

// The cyclic system: as above, with a[0] the coefficient of x[n-1] in row 0 and c[n-1] the
// coefficient of x[0] in row n-1. work1 and work2 are n doubles each that keep what the
// factorisation needs for later calls without `factor`. n < 3: kNumericBadArguments.
OSTRA_EXPORT int SolveCyclicTridiagonal(std::int32_t n, double* a, double* b, double* c,
                                        double* work1, double* work2, double* r, bool factor);

} // namespace ostra
