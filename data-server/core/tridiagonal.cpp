// Solvers for tridiagonal systems, plain and cyclic.
#include <data-server/core/tridiagonal.h>

#include <cfloat>
#include <cmath>

namespace ostra {

namespace {

bool tooSmall(double pivot) {
    return std::fabs(pivot) < DBL_EPSILON;
}

} // namespace

int SolveTridiagonal(std::int32_t n, double* a, double* b, double* c, double* r, bool factor) {
    if (n < 2 || !a || !b || !c || !r)
        return kNumericBadArguments;
    if (factor) {
        for (std::int32_t i = 1; i < n; ++i) {
            if (tooSmall(b[i - 1]))
                return kNumericSmallPivot;
            a[i] /= b[i - 1];
            b[i] -= a[i] * c[i - 1];
        }
        if (tooSmall(b[n - 1]))
            return kNumericSmallPivot;
    }
    for (std::int32_t i = 1; i < n; ++i)
        r[i] -= r[i - 1] * a[i];
    r[n - 1] /= b[n - 1];
    for (std::int32_t i = n - 2; i >= 0; --i)
        r[i] = (r[i] - r[i + 1] * c[i]) / b[i];
    return kNumericOk;
}

// Sherman-Morrison: the cyclic matrix is a plain tridiagonal one T (its first and last diagonal
// elements adjusted) plus u v^T with u = (gamma, 0, ..., 0, bottomLeft) and
// v = (1, 0, ..., 0, topRight / gamma). The factorisation keeps T's factors in a and b, the
// solution z of T z = u in work1, and gamma and 1 + v.z in work2.
int SolveCyclicTridiagonal(std::int32_t n, double* a, double* b, double* c, double* work1,
                           double* work2, double* r, bool factor) {
    if (n < 3 || !a || !b || !c || !work1 || !work2 || !r)
        return kNumericBadArguments;
    const double topRight = a[0];
    const double bottomLeft = c[n - 1];
    if (factor) {
        const double gamma = -b[0];
        if (tooSmall(gamma))
            return kNumericSmallPivot;
        b[0] -= gamma;
        b[n - 1] -= bottomLeft * topRight / gamma;
        for (std::int32_t i = 0; i < n; ++i)
            work1[i] = 0.0;
        work1[0] = gamma;
        work1[n - 1] = bottomLeft;
        if (const int code = SolveTridiagonal(n, a, b, c, work1, true); code != kNumericOk)
            return code;
        const double denominator = 1.0 + work1[0] + topRight * work1[n - 1] / gamma;
        if (tooSmall(denominator))
            return kNumericSmallPivot;
        work2[0] = gamma;
        work2[1] = denominator;
    }
    const double gamma = work2[0];
    const double denominator = work2[1];
    if (const int code = SolveTridiagonal(n, a, b, c, r, false); code != kNumericOk)
        return code;
    const double scale = (r[0] + topRight * r[n - 1] / gamma) / denominator;
    for (std::int32_t i = 0; i < n; ++i)
        r[i] -= scale * work1[i];
    return kNumericOk;
}

} // namespace ostra
