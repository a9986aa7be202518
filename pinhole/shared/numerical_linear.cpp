// The numerical module's matrices, Gauss-Jordan elimination and general linear least squares.
#include <pinhole/shared/numerical.h>
#include <pinhole/shared/numerical_p.h>
#include <pinhole/shared/utility.h>

#include <cmath>
#include <utility>

namespace pinhole {

// Makes a matrix with inclusive index ranges: one block for the elements and a table of row
// pointers into it. The elements are not initialised, so the caller must fill them before reading.
NumMatrix CreateMatrix(std::int32_t r1, std::int32_t r2, std::int32_t c1, std::int32_t c2) {
    NumMatrix matrix;
    // Widened before subtracting, so extreme bounds don't overflow. A reversed range counts as
    // empty, and the extra element in each allocation keeps its size above zero.
    const std::int64_t rows = std::max<std::int64_t>(0, std::int64_t{r2} - r1 + 1);
    const std::int64_t columns = std::max<std::int64_t>(0, std::int64_t{c2} - c1 + 1);
    matrix.m_rows.reset(new (std::nothrow) double*[static_cast<std::size_t>(rows + 1)]);
    if (!matrix.m_rows) {
        ShowMathMessage(kMatrixRowsFailureText);
        return matrix;
    }
    matrix.m_block.reset(new (std::nothrow) double[static_cast<std::size_t>(rows * columns + 1)]);
    if (!matrix.m_block) {
        // The row table is given up too, so a failed matrix never holds one allocation without the
        // other.
        matrix.m_rows.reset();
        ShowMathMessage(kMatrixBlockFailureText);
        return matrix;
    }
    for (std::int64_t r = 0; r < rows; ++r)
        matrix.m_rows[static_cast<std::size_t>(r)] = matrix.m_block.get() + r * columns;
    matrix.m_r1 = r1;
    matrix.m_r2 = r2;
    matrix.m_c1 = c1;
    matrix.m_c2 = c2;
    return matrix;
}

// Only the lower bounds are checked, and only in builds with assertions; the casts to void keep
// the parameters used in the others.
void FreeMatrix(NumMatrix& matrix, std::int32_t r1, std::int32_t /*r2*/, std::int32_t c1,
                std::int32_t /*c2*/) {
    assert((!matrix.IsValid() || (matrix.m_r1 == r1 && matrix.m_c1 == c1)) &&
           "a matrix is freed with the ranges it was made with");
    (void)r1;
    (void)c1;
    matrix.m_rows.reset();
    matrix.m_block.reset();
    // The range 1 to 0 is the empty one.
    matrix.m_r1 = matrix.m_c1 = 1;
    matrix.m_r2 = matrix.m_c2 = 0;
}

namespace {

// The block of rows is swapped element by element: a and b share no row table.
void SwapMatrixRows(NumMatrix& matrix, std::int32_t r, std::int32_t s, std::int32_t columns) {
    for (std::int32_t c = 1; c <= columns; ++c)
        std::swap(matrix(r, c), matrix(s, c));
}

} // namespace

// Solves for the m right-hand sides in b and replaces a by its inverse, in place and with full
// pivoting. When it returns false after the elimination has begun, a and b are left partly
// reduced, so a caller that needs them must keep copies.
bool GaussJordan(NumMatrix& a, std::int32_t n, NumMatrix& b, std::int32_t m) {
    if (n <= 0)
        return true;
    IntVector indxc = CreateIntVector(1, n);
    IntVector indxr = CreateIntVector(1, n);
    IntVector ipiv = CreateIntVector(1, n);
    if (!indxc.IsValid() || !indxr.IsValid() || !ipiv.IsValid())
        return false;
    // ipiv[j] becomes 1 once column j has supplied a pivot; its row and column then drop out of
    // the search.
    for (std::int32_t j = 1; j <= n; ++j)
        ipiv[j] = 0;
    for (std::int32_t i = 1; i <= n; ++i) {
        double big = 0.0;
        std::int32_t irow = 0;
        std::int32_t icol = 0;
        for (std::int32_t j = 1; j <= n; ++j) {
            if (ipiv[j] == 1)
                continue;
            for (std::int32_t k = 1; k <= n; ++k) {
                if (ipiv[k] == 0) {
                    // With >= even an all-zero remainder yields a pivot position, and the
                    // tolerance test further down reports it. A NaN compares false and is passed
                    // over.
                    if (std::fabs(a(j, k)) >= big) {
                        big = std::fabs(a(j, k));
                        irow = j;
                        icol = k;
                    }
                } else if (ipiv[k] > 1) {
                    ShowMathMessage(kSingular1Text);
                    return false;
                }
            }
        }
        // Every remaining element is no number.
        if (icol == 0) {
            ShowMathMessage(kSingular1Text);
            return false;
        }
        ++ipiv[icol];
        // The pivot goes onto the diagonal; its columns are put back in order at the end.
        if (irow != icol) {
            a.SwapRows(irow, icol);
            SwapMatrixRows(b, irow, icol, m);
        }
        // The row swap amounts to exchanging columns of the inverse, so each one is noted for the
        // final loop.
        indxr[i] = irow;
        indxc[i] = icol;
        if (std::fabs(a(icol, icol)) < kNearlyTolerance) {
            ShowMathMessage(kSingular2Text);
            return false;
        }
        const double pivinv = 1.0 / a(icol, icol);
        // Writing 1 before scaling lets the inverse grow in the pivot column's place. For a = 4
        // and b = 8, a becomes 0.25 and b becomes 2.
        a(icol, icol) = 1.0;
        // Taken after the swap, so it addresses the pivot's new row. The elements of a row lie
        // side by side, which allows plain indexing from 0.
        double* pivotRow = &a(icol, 1);
        for (std::int32_t l = 0; l < n; ++l)
            pivotRow[l] *= pivinv;
        for (std::int32_t l = 1; l <= m; ++l)
            b(icol, l) *= pivinv;
        for (std::int32_t ll = 1; ll <= n; ++ll) {
            if (ll == icol)
                continue;
            // The factor must be saved before its element is cleared, because the whole row is
            // reduced with it.
            const double dum = a(ll, icol);
            a(ll, icol) = 0.0;
            double* row = &a(ll, 1);
            for (std::int32_t l = 0; l < n; ++l)
                row[l] -= pivotRow[l] * dum;
            for (std::int32_t l = 1; l <= m; ++l)
                b(ll, l) -= b(icol, l) * dum;
        }
    }
    // The exchanges are undone in the reverse of the order they were made; another order would mix
    // up columns that moved more than once.
    for (std::int32_t l = n; l >= 1; --l) {
        if (indxr[l] == indxc[l])
            continue;
        for (std::int32_t k = 1; k <= n; ++k)
            std::swap(a(k, indxr[l]), a(k, indxc[l]));
    }
    return true;
}

namespace {

// The covariance of the mfit fitted parameters, in the first rows and columns, spread to all
// ma: held parameters get zero rows and columns.
void SpreadCovariance(NumMatrix& covar, std::int32_t ma, const IntVector& ia, std::int32_t mfit) {
    for (std::int32_t i = mfit + 1; i <= ma; ++i)
        for (std::int32_t j = 1; j <= i; ++j)
            covar(i, j) = covar(j, i) = 0.0;
    std::int32_t k = mfit;
    // Going backwards, k never exceeds j, so no packed entry is overwritten before it has moved.
    // With ia = 1, 0, 1 and mfit = 2, row and column 2 move to 3, the zeros land in 2, and 1
    // stays.
    for (std::int32_t j = ma; j >= 1; --j) {
        if (ia[j] == 0)
            continue;
        for (std::int32_t i = 1; i <= ma; ++i)
            std::swap(covar(i, k), covar(i, j));
        for (std::int32_t i = 1; i <= ma; ++i)
            std::swap(covar(k, i), covar(j, i));
        --k;
    }
}

} // namespace

// Fits the parameters with a nonzero ia by the normal equations; the others keep the value in a.
// covar must hold ma by ma elements, since the result is spread over all parameters. a is written
// only after the system was solved, while covar serves as workspace and changes even on failure.
bool LeastSquareFit(const NumVector& x, const NumVector& y, const NumVector& sig, std::int32_t ndat,
                    NumVector& a, const IntVector& ia, std::int32_t ma, NumMatrix& covar,
                    double& chisq, const BasisFunctions& funcs) {
    std::int32_t mfit = 0;
    for (std::int32_t j = 1; j <= ma; ++j)
        if (ia[j] != 0)
            ++mfit;
    if (mfit == 0) {
        ShowMathMessage(kNoFitParametersText);
        return false;
    }
    NumMatrix beta = CreateMatrix(1, ma, 1, 1);
    NumVector afunc = CreateVector(1, ma);
    if (!beta.IsValid() || !afunc.IsValid())
        return false;
    for (std::int32_t j = 1; j <= mfit; ++j) {
        for (std::int32_t k = 1; k <= mfit; ++k)
            covar(j, k) = 0.0;
        beta(j, 1) = 0.0;
    }
    for (std::int32_t i = 1; i <= ndat; ++i) {
        // funcs must supply all ma basis values at this abscissa, including those of held
        // parameters.
        funcs(x[i], afunc, ma);
        // The held parameters' part of the point is taken off before the fit.
        double ym = y[i];
        if (mfit < ma)
            for (std::int32_t j = 1; j <= ma; ++j)
                if (ia[j] == 0)
                    ym -= a[j] * afunc[j];
        // Points weigh by the inverse square of their deviation, so sig[i] must not be zero: 0.5
        // gives weight 4.
        const double sig2i = 1.0 / (sig[i] * sig[i]);
        std::int32_t j = 0;
        for (std::int32_t l = 1; l <= ma; ++l) {
            if (ia[l] == 0)
                continue;
            const double wt = afunc[l] * sig2i;
            ++j;
            std::int32_t k = 0;
            // Only the lower triangle is summed, in packed indices j and k that skip held
            // parameters; the upper one is mirrored afterwards.
            for (std::int32_t mm = 1; mm <= l; ++mm)
                if (ia[mm] != 0)
                    covar(j, ++k) += wt * afunc[mm];
            beta(j, 1) += ym * wt;
        }
    }
    for (std::int32_t j = 2; j <= mfit; ++j)
        for (std::int32_t k = 1; k < j; ++k)
            covar(k, j) = covar(j, k);
    // Inverting the normal matrix turns covar into the covariance of the fitted parameters, and
    // beta into their values.
    if (!GaussJordan(covar, mfit, beta, 1))
        return false;
    for (std::int32_t j = 0, l = 1; l <= ma; ++l)
        if (ia[l] != 0)
            a[l] = beta(++j, 1);
    // Uses the original y[i] and all ma parameters, since the held ones' share was removed only
    // from the local ym.
    chisq = 0.0;
    for (std::int32_t i = 1; i <= ndat; ++i) {
        funcs(x[i], afunc, ma);
        double sum = 0.0;
        for (std::int32_t j = 1; j <= ma; ++j)
            sum += a[j] * afunc[j];
        const double deviation = (y[i] - sum) / sig[i];
        chisq += deviation * deviation;
    }
    SpreadCovariance(covar, ma, ia, mfit);
    return true;
}

} // namespace pinhole
