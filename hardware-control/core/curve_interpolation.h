// Piecewise cubic Bezier curves through a list of points, and the tridiagonal solvers they use.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace mavik {

struct CurvePoint {
    double x = 0.0;
    double y = 0.0;
};

// Result codes of the solvers.
constexpr int kSolveOk = 0;
constexpr int kSolveTooFewEquations = 1;
constexpr int kSolveNoMemory = 2;
constexpr int kSolveSmallPivot = 5;

// Pivots smaller in magnitude than this count as zero.
constexpr double kSolvePivotEpsilon = 2.220446e-16;

struct FreeDeleter {
    void operator()(void* block) const noexcept { std::free(block); }
};

// One heap block: `rows` row pointers followed by rows x columns doubles, row i pointing at
// the data plus i x columns. Released as one block.
using MatrixBlock = std::unique_ptr<double*, FreeDeleter>;

// The matrix, or an empty block when the memory cannot be had or a size is not positive.
MatrixBlock AllocateMatrix(std::int32_t rows, std::int32_t columns);

// Solves a tridiagonal system of n equations. rows[0] is the sub-diagonal (element 0 unused),
// rows[1] the diagonal, rows[2] the super-diagonal (element n-1 unused). The solution replaces
// rhs. With `factorise` the rows are overwritten by their factorisation, which a later call
// without it reuses for another right-hand side. Returns a kSolve code; on failure rhs is
// left as it was.
int SolveTridiagonal(std::int32_t n, double* const* rows, double* rhs, bool factorise);

// The same for a tridiagonal matrix with its two corner elements set (a periodic system):
// rows[0][0] holds the top-right corner (row 0, column n-1) and rows[2][n-1] the bottom-left
// one (row n-1, column 0). Needs n >= 3. With `factorise` the diagonal is adjusted and the
// rows are factorised in place (the corners are kept), so a later call without it solves for
// another right-hand side. kSolveNoMemory when the work vector cannot be had.
int SolveCyclicTridiagonal(std::int32_t n, double* const* rows, double* rhs, bool factorise);

// The control polygon of a smooth curve through the n points: 3n-2 points with the given
// points at 0, 3, ..., 3(n-1) and the two inner control points of segment j at 3j+1 and 3j+2.
// Empty for fewer than two points or when the memory cannot be had.
std::unique_ptr<CurvePoint[]> BezierThroughPoints(std::int32_t n, const CurvePoint* points);

// One coordinate of a cubic segment at t in [0, 1].
double EvaluateBezier(double t, const double c[4]);

} // namespace mavik
