// The numerical module: vectors, extreme-value searches and the band smoother.
#include <pinhole/shared/numerical.h>

#include <platform/sync/report.h>

#include <cassert>
#include <cmath>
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
    // Pivots d, first factors c and second factors e of the LDLᵀ factors of the band.
    NumVector dv = CreateVector(1, n);
    NumVector cv = CreateVector(1, n);
    NumVector ev = CreateVector(1, n);
    if (!dv.IsValid() || !cv.IsValid() || !ev.IsValid())
        return;
    double* d = dv.Elements();
    double* c = cv.Elements();
    double* e = ev.Elements();
    const double L = lambda;

    d[1] = Guarded(w[1] + L);
    c[1] = -2 * L / d[1];
    e[1] = L / d[1];
    z[1] = w[1] * y[1];

    d[2] = Guarded(w[2] + 5 * L - d[1] * c[1] * c[1]);
    c[2] = (-4 * L - d[1] * c[1] * e[1]) / d[2];
    e[2] = L / d[2];
    z[2] = w[2] * y[2] - c[1] * z[1];

    for (std::int32_t i = 3; i <= n - 2; ++i) {
        d[i] =
            Guarded(w[i] + 6 * L - c[i - 1] * c[i - 1] * d[i - 1] - e[i - 2] * e[i - 2] * d[i - 2]);
        c[i] = (-4 * L - d[i - 1] * c[i - 1] * e[i - 1]) / d[i];
        e[i] = L / d[i];
        z[i] = w[i] * y[i] - c[i - 1] * z[i - 1] - e[i - 2] * z[i - 2];
    }

    // The last two pivots are kept as computed and guarded only where they divide.
    const std::int32_t m = n - 1;
    d[m] = w[m] + 5 * L - c[m - 1] * c[m - 1] * d[m - 1] - e[m - 2] * e[m - 2] * d[m - 2];
    c[m] = (-2 * L - d[m - 1] * c[m - 1] * e[m - 1]) / Guarded(d[m]);
    z[m] = w[m] * y[m] - c[m - 1] * z[m - 1] - e[m - 2] * z[m - 2];

    d[n] = w[n] + L - c[m] * c[m] * d[m] - e[n - 2] * e[n - 2] * d[n - 2];
    z[n] = (w[n] * y[n] - c[m] * z[m] - e[n - 2] * z[n - 2]) / Guarded(d[n]);

    z[m] = z[m] / Guarded(d[m]) - c[m] * z[n];
    for (std::int32_t i = n - 2; i >= 1; --i)
        z[i] = z[i] / Guarded(d[i]) - c[i] * z[i + 1] - e[i] * z[i + 2];

    FreeVector(dv, 1, n);
    FreeVector(cv, 1, n);
    FreeVector(ev, 1, n);
}

} // namespace pinhole
