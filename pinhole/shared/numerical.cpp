// The numerical module: vectors, extreme-value searches and the band smoother.
#include <pinhole/shared/numerical.h>

#include <platform/sync/report.h>

#include <bit>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <mutex>
#include <new>
#include <string>

namespace pinhole {

namespace {

std::mutex g_handlerMutex;
MathMessageHandler g_handler; // guarded by g_handlerMutex

void ShowMessage(std::string_view text) {
    MathMessageHandler handler;
    {
        std::lock_guard lock(g_handlerMutex);
        handler = g_handler;
    }
    if (handler)
        handler(text);
    else
        platform::reportProblem(std::string(kMathModuleCaption) + ": " + std::string(text));
}

constexpr double kPivotGuard = 1e-20;

// The divisor guard: a pivot of magnitude 1e-20 or less becomes 1e-20 with its sign (+ for 0).
double Guarded(double pivot) {
    if (std::fabs(pivot) > kPivotGuard)
        return pivot;
    return pivot < 0.0 ? -kPivotGuard : kPivotGuard;
}

// The normal equations of fewer than four points as one small system, eliminated in order with
// the same pivot guard. Rows of DᵀD: none below three points, (1 -2 1; -2 4 -2; 1 -2 1) at three.
void SolveShortSeries(const double* y, const double* w, double* z, int n, double lambda) {
    double a[4][4] = {};
    double b[4] = {};
    if (n == 3) {
        static constexpr double kPenalty[3][3] = {{1, -2, 1}, {-2, 4, -2}, {1, -2, 1}};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                a[i + 1][j + 1] = lambda * kPenalty[i][j];
    }
    for (int i = 1; i <= n; ++i) {
        a[i][i] += w[i];
        b[i] = w[i] * y[i];
    }
    for (int k = 1; k <= n; ++k) {
        const double pivot = Guarded(a[k][k]);
        for (int i = k + 1; i <= n; ++i) {
            const double factor = a[i][k] / pivot;
            for (int j = k; j <= n; ++j)
                a[i][j] -= factor * a[k][j];
            b[i] -= factor * b[k];
        }
    }
    for (int i = n; i >= 1; --i) {
        double sum = b[i];
        for (int j = i + 1; j <= n; ++j)
            sum -= a[i][j] * z[j];
        z[i] = sum / Guarded(a[i][i]);
    }
}

} // namespace

MathMessageHandler SetMathMessageHandler(MathMessageHandler handler) {
    std::lock_guard lock(g_handlerMutex);
    MathMessageHandler previous = std::move(g_handler);
    g_handler = std::move(handler);
    return previous;
}

double& NumVector::operator[](std::int32_t index) {
    assert(m_block && index >= m_first && index <= m_last && "index outside the vector's range");
    return m_block[static_cast<std::int64_t>(index) - m_first + 1];
}

double NumVector::operator[](std::int32_t index) const {
    assert(m_block && index >= m_first && index <= m_last && "index outside the vector's range");
    return m_block[static_cast<std::int64_t>(index) - m_first + 1];
}

NumVector CreateVector(std::int32_t first, std::int32_t last) {
    NumVector vector;
    // An empty range still has its spare element.
    const std::int64_t count =
        std::max<std::int64_t>(1, static_cast<std::int64_t>(last) - first + 2);
    vector.m_block.reset(new (std::nothrow) double[static_cast<std::size_t>(count)]);
    if (!vector.m_block) {
        ShowMessage(kAllocationFailureText);
        return vector;
    }
    vector.m_first = first;
    vector.m_last = last;
    return vector;
}

void FreeVector(NumVector& vector, std::int32_t first, std::int32_t /*last*/) {
    assert((!vector.IsValid() || vector.m_first == first) &&
           "a vector is freed with the first index it was made with");
    (void)first;
    vector.m_block.reset();
    vector.m_first = 1;
    vector.m_last = 0;
}

void ClearVector(NumVector& vector, std::int32_t first, std::int32_t last) {
    for (std::int64_t i = first; i <= last; ++i)
        vector[static_cast<std::int32_t>(i)] = 0.0;
}

std::int32_t IndexOfMax(const NumVector& vector, std::int32_t first, std::int32_t last) {
    double best = std::numeric_limits<double>::lowest();
    std::int32_t index = -1;
    for (std::int64_t i = first; i <= last; ++i) {
        const double value = vector[static_cast<std::int32_t>(i)];
        if (value > best) {
            best = value;
            index = static_cast<std::int32_t>(i);
        }
    }
    return index;
}

std::int32_t IndexOfMin(const NumVector& vector, std::int32_t first, std::int32_t last) {
    double best = std::numeric_limits<double>::max();
    std::int32_t index = -1;
    for (std::int64_t i = first; i <= last; ++i) {
        const double value = vector[static_cast<std::int32_t>(i)];
        if (value < best) {
            best = value;
            index = static_cast<std::int32_t>(i);
        }
    }
    return index;
}

std::int32_t IndexOfMinimumMagnitude(const NumVector& vector, std::int32_t first,
                                     std::int32_t last) {
    double best = std::numeric_limits<double>::max();
    std::int32_t index = -1;
    for (std::int64_t i = first; i <= last; ++i) {
        const double magnitude = std::fabs(vector[static_cast<std::int32_t>(i)]);
        if (magnitude < best) {
            best = magnitude;
            index = static_cast<std::int32_t>(i);
        }
    }
    return index;
}

namespace {

// The LDLᵀ factors of the five-band matrix W + lambda DᵀD for one weight series and lambda:
// pivots as guarded divisors g, first factors c and second factors e. They do not depend on the
// data, and the adjustment smooths line after line with the same weights, so each thread keeps
// the factors of its last series and computes them again only when n, lambda or a weight
// changes (compared bit for bit, so that a reused factor is the one the same operations give).
bool SameBits(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

struct BandFactors {
    std::int32_t n = 0;
    double lambda = 0.0;
    NumVector w, g, c, e;

    bool Matches(const double* weights, std::int32_t count, double L) const {
        if (n != count || !w.IsValid() || !SameBits(lambda, L))
            return false;
        const double* kept = w.Elements();
        for (std::int32_t i = 1; i <= count; ++i)
            if (!SameBits(kept[i], weights[i]))
                return false;
        return true;
    }

    // False (with the module's message) when the memory cannot be had.
    bool Factor(const double* weights, std::int32_t count, double L) {
        n = 0;
        w = CreateVector(1, count);
        g = CreateVector(1, count);
        c = CreateVector(1, count);
        e = CreateVector(1, count);
        if (!w.IsValid() || !g.IsValid() || !c.IsValid() || !e.IsValid())
            return false;
        std::memcpy(w.Elements() + 1, weights + 1,
                    static_cast<std::size_t>(count) * sizeof(double));
        const double* wt = weights;
        double* G = g.Elements();
        double* C = c.Elements();
        double* E = e.Elements();
        // d[i] is G[i] for i <= n - 2, where every pivot is guarded as it is made.
        G[1] = Guarded(wt[1] + L);
        C[1] = -2 * L / G[1];
        E[1] = L / G[1];
        G[2] = Guarded(wt[2] + 5 * L - G[1] * C[1] * C[1]);
        C[2] = (-4 * L - G[1] * C[1] * E[1]) / G[2];
        E[2] = L / G[2];
        for (std::int32_t i = 3; i <= count - 2; ++i) {
            G[i] = Guarded(wt[i] + 6 * L - C[i - 1] * C[i - 1] * G[i - 1] -
                           E[i - 2] * E[i - 2] * G[i - 2]);
            C[i] = (-4 * L - G[i - 1] * C[i - 1] * E[i - 1]) / G[i];
            E[i] = L / G[i];
        }
        // The last two pivots are kept as computed and guarded only where they divide; the
        // pivot d[m] enters d[n] unguarded.
        const std::int32_t m = count - 1;
        const double dm =
            wt[m] + 5 * L - C[m - 1] * C[m - 1] * G[m - 1] - E[m - 2] * E[m - 2] * G[m - 2];
        G[m] = Guarded(dm);
        C[m] = (-2 * L - G[m - 1] * C[m - 1] * E[m - 1]) / G[m];
        const double dn =
            wt[count] + L - C[m] * C[m] * dm - E[count - 2] * E[count - 2] * G[count - 2];
        G[count] = Guarded(dn);
        n = count;
        lambda = L;
        return true;
    }
};

} // namespace

void SmoothData(const NumVector& yv, const NumVector& wv, NumVector& zv, std::int32_t n,
                double lambda) {
    if (n <= 0)
        return;
    assert(yv.First() == 1 && wv.First() == 1 && zv.First() == 1 && yv.Last() >= n &&
           wv.Last() >= n && zv.Last() >= n && "SmoothData works on vectors 1..n");
    // Element i of a vector made for 1..n is Elements()[i].
    const double* y = yv.Elements();
    const double* w = wv.Elements();
    double* z = zv.Elements();
    if (n < 4) {
        SolveShortSeries(y, w, z, n, lambda);
        return;
    }
    thread_local BandFactors factors;
    if (!factors.Matches(w, n, lambda) && !factors.Factor(w, n, lambda))
        return;
    const double* g = factors.g.Elements();
    const double* c = factors.c.Elements();
    const double* e = factors.e.Elements();

    // Forward elimination of W y, then back substitution.
    z[1] = w[1] * y[1];
    z[2] = w[2] * y[2] - c[1] * z[1];
    for (std::int32_t i = 3; i <= n - 1; ++i)
        z[i] = w[i] * y[i] - c[i - 1] * z[i - 1] - e[i - 2] * z[i - 2];
    const std::int32_t m = n - 1;
    z[n] = (w[n] * y[n] - c[m] * z[m] - e[n - 2] * z[n - 2]) / g[n];
    z[m] = z[m] / g[m] - c[m] * z[n];
    for (std::int32_t i = n - 2; i >= 1; --i)
        z[i] = z[i] / g[i] - c[i] * z[i + 1] - e[i] * z[i + 2];
}

} // namespace pinhole
