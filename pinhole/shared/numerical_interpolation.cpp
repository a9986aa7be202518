// The numerical module's interpolation through tabulated points and its table searches.
#include <pinhole/shared/numerical.h>
#include <pinhole/shared/numerical_p.h>
#include <pinhole/shared/utility.h>

#include <cmath>

namespace pinhole {

namespace {

// The index of the abscissa nearest to x (the first of equally near ones).
std::int32_t NearestPoint(const NumVector& xa, std::int32_t n, double x) {
    // Tables here count from 1, and xa[1] is read before the loop, so the caller must have checked
    // that n is at least 1.
    std::int32_t nearest = 1;
    double distance = std::fabs(x - xa[1]);
    for (std::int32_t i = 2; i <= n; ++i) {
        const double d = std::fabs(x - xa[i]);
        if (d < distance) {
            nearest = i;
            distance = d;
        }
    }
    return nearest;
}

} // namespace

// Neville's scheme: the polynomial of degree n - 1 through all points, evaluated at x, with dy the
// last correction as an error estimate. For the points (1,1), (2,4), (3,9) and x = 2.5, y starts
// at 4, gains 1.5 and then 0.75, and ends at 6.25.
void PolInt(const NumVector& xa, const NumVector& ya, std::int32_t n, double x, double& y,
            double& dy) {
    dy = 0.0;
    if (n <= 0)
        return;
    NumVector c = CreateVector(1, n);
    NumVector d = CreateVector(1, n);
    if (!c.IsValid() || !d.IsValid())
        return;
    std::int32_t ns = NearestPoint(xa, n, x);
    for (std::int32_t i = 1; i <= n; ++i)
        c[i] = d[i] = ya[i];
    // After the decrement ns names the gap below the starting point, so c[ns + 1] and d[ns] are
    // the two corrections that can come next.
    y = ya[ns--];
    // Each column of the tableau corrects y by the step along the path nearest the middle.
    for (std::int32_t m = 1; m < n; ++m) {
        for (std::int32_t i = 1; i <= n - m; ++i) {
            const double ho = xa[i] - x;
            const double hp = xa[i + m] - x;
            const double w = c[i + 1] - d[i];
            const double den = ho - hp;
            // The difference is xa[i] - xa[i + m], so two equal abscissas end up here. y then
            // keeps the columns finished so far.
            if (std::fabs(den) < kNearlyTolerance) {
                ShowMathMessage(kPolIntErrorText);
                return;
            }
            // c and d are overwritten in place. That works only with i rising, because w needs c[i
            // + 1] of the previous column.
            d[i] = hp * w / den;
            c[i] = ho * w / den;
        }
        dy = 2 * ns < n - m ? c[ns + 1] : d[ns--];
        y += dy;
    }
}

// Like PolInt, but with a quotient of polynomials, which can follow a function near its poles.
// Through (1,1) and (2,0.5) at x = 1.5 it starts at 1, adds -1/3 and gives 2/3, the value of 1/x.
void RatInt(const NumVector& xa, const NumVector& ya, std::int32_t n, double x, double& y,
            double& dy) {
    constexpr double kTiny = 1e-20;
    dy = 0.0;
    if (n <= 0)
        return;
    NumVector c = CreateVector(1, n);
    NumVector d = CreateVector(1, n);
    if (!c.IsValid() || !d.IsValid())
        return;
    for (std::int32_t i = 1; i <= n; ++i) {
        // An exact hit must leave before the tableau, where h would be zero for that abscissa. dy
        // stays 0.
        if (x == xa[i]) {
            y = ya[i];
            return;
        }
        c[i] = ya[i];
        // Keeps a zero over zero out of the first column.
        d[i] = ya[i] + kTiny;
    }
    std::int32_t ns = NearestPoint(xa, n, x);
    y = ya[ns--];
    for (std::int32_t m = 1; m < n; ++m) {
        for (std::int32_t i = 1; i <= n - m; ++i) {
            const double w = c[i + 1] - d[i];
            const double h = xa[i + m] - x;
            if (std::fabs(h) < kNearlyTolerance) {
                ShowMathMessage(kRatIntErrorText);
                return;
            }
            const double t = (xa[i] - x) * d[i] / h;
            double dd = t - c[i + 1];
            // A vanishing denominator means that the interpolating quotient has a pole at x.
            if (std::fabs(dd) < kNearlyTolerance) {
                ShowMathMessage(kRatIntErrorText);
                return;
            }
            dd = w / dd;
            d[i] = c[i + 1] * dd;
            c[i] = t * dd;
        }
        dy = 2 * ns < n - m ? c[ns + 1] : d[ns--];
        y += dy;
    }
}

// Fills y2[1..n] with the second derivatives that SplineInt needs, so one call serves many
// evaluations. Neighbouring abscissas must differ, since their distances are divisors. An end
// slope above kNaturalSplineSlope asks for a natural end with zero second derivative; otherwise it
// is the slope imposed there.
void Spline(const NumVector& x, const NumVector& y, std::int32_t n, double yp1, double ypn,
            NumVector& y2) {
    if (n < 2)
        return;
    NumVector u = CreateVector(1, n - 1);
    if (!u.IsValid())
        return;
    // The tridiagonal system of the second derivatives, eliminated downwards into y2 and u.
    if (yp1 > kNaturalSplineSlope) {
        y2[1] = u[1] = 0.0;
    } else {
        y2[1] = -0.5;
        u[1] = (3.0 / (x[2] - x[1])) * ((y[2] - y[1]) / (x[2] - x[1]) - yp1);
    }
    // Until the back substitution y2 holds elimination factors, not derivatives. For x = 1, 2, 3
    // and y = 1, 4, 9 with natural ends, sig is 0.5, p is 2, y2[2] becomes -0.25 and u[2] becomes
    // 3.
    for (std::int32_t i = 2; i <= n - 1; ++i) {
        const double sig = (x[i] - x[i - 1]) / (x[i + 1] - x[i - 1]);
        const double p = sig * y2[i - 1] + 2.0;
        y2[i] = (sig - 1.0) / p;
        const double slopes =
            (y[i + 1] - y[i]) / (x[i + 1] - x[i]) - (y[i] - y[i - 1]) / (x[i] - x[i - 1]);
        u[i] = (6.0 * slopes / (x[i + 1] - x[i - 1]) - sig * u[i - 1]) / p;
    }
    double qn = 0.0;
    double un = 0.0;
    if (ypn <= kNaturalSplineSlope) {
        qn = 0.5;
        un = (3.0 / (x[n] - x[n - 1])) * (ypn - (y[n] - y[n - 1]) / (x[n] - x[n - 1]));
    }
    y2[n] = (un - qn * u[n - 1]) / (qn * y2[n - 1] + 1.0);
    // Runs downwards because y2[k + 1] must already be final. In the example above y2 ends as 0,
    // 3, 0.
    for (std::int32_t k = n - 1; k >= 1; --k)
        y2[k] = y2[k] * y2[k + 1] + u[k];
}

// Needs rising abscissas and the y2a that Spline made from the same table. An x outside the table
// is extrapolated with the cubic of the end interval.
void SplineInt(const NumVector& xa, const NumVector& ya, const NumVector& y2a, std::int32_t n,
               double x, double& y) {
    if (n < 2)
        return;
    std::int32_t klo = 1;
    std::int32_t khi = n;
    while (khi - klo > 1) {
        const std::int32_t k = (khi + klo) / 2;
        if (xa[k] > x)
            khi = k;
        else
            klo = k;
    }
    const double h = xa[khi] - xa[klo];
    if (std::fabs(h) < kNearlyTolerance) {
        ShowMathMessage(kSplineIntErrorText);
        return;
    }
    // The weights a and b add up to 1, and the cubic terms vanish at both points, so the curve
    // passes through the table. With the table from Spline's example and x = 2.5, the linear part
    // 6.5 is corrected by -0.1875 to 6.3125.
    const double a = (xa[khi] - x) / h;
    const double b = (x - xa[klo]) / h;
    y = a * ya[klo] + b * ya[khi] +
        ((a * a * a - a) * y2a[klo] + (b * b * b - b) * y2a[khi]) * (h * h) / 6.0;
}

// Bisection for the j with x between t[j] and t[j + 1], in a rising or falling table; 0 or n means
// x lies off the corresponding end. For 10, 20, 30 and x = 25 the result is 2.
std::int32_t TableSearch(const NumVector& t, std::int32_t n, double x) {
    if (n <= 0)
        return 0;
    const bool rising = t[n] >= t[1];
    std::int32_t jl = 0;
    // The limits 0 and n + 1 stand for positions outside the table and are never read; jm stays
    // within 1 to n.
    std::int32_t ju = n + 1;
    while (ju - jl > 1) {
        const std::int32_t jm = (ju + jl) / 2;
        if ((x >= t[jm]) == rising)
            jl = jm;
        else
            ju = jm;
    }
    if (x == t[1])
        return 1;
    // The last point belongs to the last interval, so that t[j + 1] still exists.
    if (x == t[n])
        return n - 1;
    return jl;
}

// Gives TableSearch's answer, but starts from the j passed in, which is quick when successive x
// lie close together.
void TableHunt(const NumVector& t, std::int32_t n, double x, std::int32_t& j) {
    if (n <= 0) {
        j = 0;
        return;
    }
    const bool rising = t[n] >= t[1];
    // 64 bits, because a doubled step added to an index may exceed 32 bits before it is limited.
    std::int64_t jl = j;
    std::int64_t ju = 0;
    if (jl <= 0 || jl > n) {
        // No useful guess: the whole table.
        jl = 0;
        ju = n + 1;
    } else {
        // The step doubles until x is enclosed. In 10, 20 to 80 with x = 75 and j = 1, ju visits
        // 2, 4 and 8; bisection between 4 and 8 then gives 7.
        std::int64_t step = 1;
        if ((x >= t[static_cast<std::int32_t>(jl)]) == rising) {
            // Hunt upwards.
            for (ju = jl + step; ju <= n && (x >= t[static_cast<std::int32_t>(ju)]) == rising;
                 ju = jl + step) {
                jl = ju;
                step += step;
            }
            ju = std::min<std::int64_t>(ju, n + 1);
        } else {
            // Hunt downwards.
            ju = jl;
            for (jl = ju - step; jl >= 1 && (x >= t[static_cast<std::int32_t>(jl)]) != rising;
                 jl = ju - step) {
                ju = jl;
                step += step;
            }
            jl = std::max<std::int64_t>(jl, 0);
        }
    }
    while (ju - jl > 1) {
        const std::int64_t jm = (ju + jl) / 2;
        if ((x >= t[static_cast<std::int32_t>(jm)]) == rising)
            jl = jm;
        else
            ju = jm;
    }
    if (x == t[1])
        jl = 1;
    else if (x == t[n])
        jl = n - 1;
    j = static_cast<std::int32_t>(jl);
}

} // namespace pinhole
