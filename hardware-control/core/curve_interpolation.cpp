// Piecewise cubic Bezier curves through a list of points, and the tridiagonal solvers they use.
#include <hardware-control/core/curve_interpolation.h>

#include <cmath>
#include <cstring>
#include <new>

namespace mavik {

namespace {

bool isTinyPivot(double value) {
    return std::fabs(value) < kSolvePivotEpsilon;
}

} // namespace

// The row pointers and the data share one allocation, so a single free releases both. The elements
// are not initialised; the caller has to fill them.
MatrixBlock AllocateMatrix(std::int32_t rows, std::int32_t columns) {
    if (rows <= 0 || columns <= 0)
        return MatrixBlock();
    const auto r = static_cast<std::size_t>(rows);
    const auto c = static_cast<std::size_t>(columns);
    void* block = std::malloc(r * sizeof(double*) + r * c * sizeof(double));
    if (!block)
        return MatrixBlock();
    auto** rowPointers = static_cast<double**>(block);
    auto* data = reinterpret_cast<double*>(rowPointers + r);
    for (std::size_t i = 0; i < r; ++i)
        rowPointers[i] = data + i * c;
    return MatrixBlock(rowPointers);
}

// Thomas algorithm without row exchanges. A pivot near zero therefore ends it, even where
// exchanging rows would still give a solution.
int SolveTridiagonal(std::int32_t n, double* const* rows, double* rhs, bool factorise) {
    if (n < 2)
        return kSolveTooFewEquations;
    double* sub = rows[0];
    double* diag = rows[1];
    double* super = rows[2];
    if (factorise) {
        for (std::int32_t i = 1; i < n; ++i) {
            if (isTinyPivot(diag[i - 1]))
                return kSolveSmallPivot;
            // sub[i] now holds the elimination multiplier instead of the matrix element. The
            // forward sweep over rhs needs it, and so does each later call with factorise false.
            sub[i] /= diag[i - 1];
            diag[i] -= sub[i] * super[i - 1];
        }
        if (isTinyPivot(diag[n - 1]))
            return kSolveSmallPivot;
    }
    // rhs is first written here, after the last pivot test, which is why a failure leaves it
    // untouched.
    for (std::int32_t i = 1; i < n; ++i)
        rhs[i] -= rhs[i - 1] * sub[i];
    rhs[n - 1] /= diag[n - 1];
    for (std::int32_t i = n - 2; i >= 0; --i)
        rhs[i] = (rhs[i] - rhs[i + 1] * super[i]) / diag[i];
    return kSolveOk;
}

// Sherman-Morrison: the cyclic matrix is a tridiagonal one plus the outer product u v^T with
// u = (gamma, 0, ..., 0, bottomLeft) and v = (1, 0, ..., 0, topRight / gamma). The diagonal
// is adjusted for it once; gamma is recovered from the adjusted diagonal on later calls.
int SolveCyclicTridiagonal(std::int32_t n, double* const* rows, double* rhs, bool factorise) {
    if (n < 3)
        return kSolveTooFewEquations;
    double* sub = rows[0];
    double* diag = rows[1];
    const double topRight = sub[0];
    const double bottomLeft = rows[2][n - 1];

    double gamma = 0.0;
    if (factorise) {
        gamma = -diag[0];
        if (isTinyPivot(gamma))
            return kSolveSmallPivot;
        // With gamma = -diag[0] this doubles the first diagonal element. Factorising leaves
        // diag[0] alone, so a later call gets gamma back as -diag[0] / 2: 4 gives gamma -4 and a
        // stored 8, and -8 / 2 is -4 again.
        diag[0] -= gamma;
        diag[n - 1] -= bottomLeft * topRight / gamma;
    } else {
        gamma = -diag[0] / 2.0;
        if (isTinyPivot(gamma))
            return kSolveSmallPivot;
    }

    std::unique_ptr<double[]> z(new (std::nothrow) double[static_cast<std::size_t>(n)]);
    if (!z)
        return kSolveNoMemory;
    std::memset(z.get(), 0, sizeof(double) * static_cast<std::size_t>(n));
    z[0] = gamma;
    z[n - 1] = bottomLeft;

    // The plain solver ignores sub[0]; it still holds the corner for later calls.
    const int code = SolveTridiagonal(n, rows, z.get(), factorise);
    if (code != kSolveOk)
        return code;
    std::unique_ptr<double[]> x(new (std::nothrow) double[static_cast<std::size_t>(n)]);
    if (!x)
        return kSolveNoMemory;
    // Solved in a copy, so that rhs keeps its values if the denominator below turns out too small.
    std::memcpy(x.get(), rhs, sizeof(double) * static_cast<std::size_t>(n));
    SolveTridiagonal(n, rows, x.get(), false);

    // This is 1 + v·z, and the factor below is v·x divided by it. Only the first and last elements
    // of v are non-zero, so two terms make up each product.
    const double denominator = 1.0 + z[0] + topRight * z[n - 1] / gamma;
    if (isTinyPivot(denominator))
        return kSolveSmallPivot;
    const double factor = (x[0] + topRight * x[n - 1] / gamma) / denominator;
    for (std::int32_t i = 0; i < n; ++i)
        rhs[i] = x[i] - factor * z[i];
    return kSolveOk;
}

// Solves for auxiliary points b with b[j-1] + 4 b[j] + b[j+1] = 6 P[j] inside (scaled by 3 in the
// rows) and 2 b[0] + b[1] = 3 P[0] at the start, mirrored at the end. For x = 0, 1, 2 this gives b
// = -0.5, 1, 2.5 and the polygon 0, 0, 0.5, 1, 1.5, 2, 2.
std::unique_ptr<CurvePoint[]> BezierThroughPoints(std::int32_t n, const CurvePoint* points) {
    if (n < 2 || !points)
        return nullptr;
    MatrixBlock rhs = AllocateMatrix(2, n);
    MatrixBlock system = AllocateMatrix(3, n);
    const auto resultSize = 3 * static_cast<std::size_t>(n) - 2;
    std::unique_ptr<CurvePoint[]> result(new (std::nothrow) CurvePoint[resultSize]);
    if (!rhs || !system || !result)
        return nullptr;

    double* bx = rhs.get()[0];
    double* by = rhs.get()[1];
    double* sub = system.get()[0];
    double* diag = system.get()[1];
    double* super = system.get()[2];
    for (std::int32_t i = 0; i < n; ++i) {
        const bool end = i == 0 || i == n - 1;
        const double weight = end ? 3.0 : 18.0;
        bx[i] = points[i].x * weight;
        by[i] = points[i].y * weight;
        sub[i] = 3.0;
        diag[i] = end ? 2.0 : 12.0;
        super[i] = 3.0;
    }
    sub[0] = 0.0;
    sub[n - 1] = 1.0;
    super[0] = 1.0;
    super[n - 1] = 0.0;

    if (SolveTridiagonal(n, system.get(), bx, true) != kSolveOk)
        return nullptr;
    // The matrix is the same for both coordinates, so y reuses the factorisation that the x call
    // left in the rows; the x call has to come first.
    if (SolveTridiagonal(n, system.get(), by, false) != kSolveOk)
        return nullptr;

    for (std::int32_t j = 0; j < n; ++j)
        result[3 * j] = points[j];
    for (std::int32_t j = 0; j + 1 < n; ++j) {
        // Inner points lie at one and two thirds between neighbouring b. Each inner given point is
        // then midway between the control points beside it, so the tangent is continuous there.
        result[3 * j + 1] = {(2.0 * bx[j] + bx[j + 1]) / 3.0, (2.0 * by[j] + by[j + 1]) / 3.0};
        result[3 * j + 2] = {(bx[j] + 2.0 * bx[j + 1]) / 3.0, (by[j] + 2.0 * by[j + 1]) / 3.0};
    }
    return result;
}

// The four weights add up to 1; at t = 0.5 they are 1/8, 3/8, 3/8 and 1/8, so coordinates 0, 0,
// 0.5, 1 give 0.3125.
double EvaluateBezier(double t, const double c[4]) {
    const double s = 1.0 - t;
    return s * s * s * c[0] + 3.0 * t * s * s * c[1] + 3.0 * t * t * s * c[2] + t * t * t * c[3];
}

} // namespace mavik
