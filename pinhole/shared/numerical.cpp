// The numerical module: vectors, extreme-value searches and the band smoother.
#include <pinhole/shared/numerical.h>

#include <pinhole/shared/block_substitution.h>
#include <pinhole/shared/numerical_p.h>
#include <pinhole/shared/utility.h>

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <mutex>
#include <new>
#include <string>
#include <vector>

namespace pinhole {

namespace {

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
        const double pivot = GuardDivisor(a[k][k]);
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
        z[i] = sum / GuardDivisor(a[i][i]);
    }
}

} // namespace

NumVector CreateVector(std::int32_t first, std::int32_t last) {
    NumVector vector;
    if (!vector.Allocate(first, last))
        ShowMathMessage(kAllocationFailureText);
    return vector;
}

void FreeVector(NumVector& vector, std::int32_t first, std::int32_t /*last*/) {
    assert((!vector.IsValid() || vector.First() == first) &&
           "a vector is freed with the first index it was made with");
    (void)first;
    vector.Release();
}

IntVector CreateIntVector(std::int32_t first, std::int32_t last) {
    IntVector vector;
    if (!vector.Allocate(first, last))
        ShowMathMessage(kIntAllocationFailureText);
    return vector;
}

void FreeIntVector(IntVector& vector, std::int32_t first, std::int32_t /*last*/) {
    assert((!vector.IsValid() || vector.First() == first) &&
           "a vector is freed with the first index it was made with");
    (void)first;
    vector.Release();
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

double LargestValue(const NumVector& vector, std::int32_t first, std::int32_t last) {
    double best = std::numeric_limits<double>::lowest();
    for (std::int64_t i = first; i <= last; ++i)
        best = std::max(best, vector[static_cast<std::int32_t>(i)]);
    return best;
}

namespace {

bool SameBits(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// The two substitutions of a long series as eight independent chains. Each substitution is a
// recurrence of second order whose every step waits for the one before. The series is cut into
// eight blocks of L points; each block is substituted from zero start values, all eight side by
// side, and then corrected by its two homogeneous solutions times its true start values, which
// pass from block to block. The tables hold one row of eight values per point of a block, value
// k for block k, so that one step of all chains reads consecutive memory. The results agree with
// the substitution in one chain to rounding.
class BlockedSubstitution {
public:
    static constexpr std::int32_t kLanes = BlockTables::kBlocks;
    // Shorter series, and those that eight does not divide, are substituted in one chain.
    static constexpr std::int32_t kLeastSeries = 8 * kLanes;
    // A homogeneous solution beyond this size would magnify the rounding of its block.
    static constexpr double kLargestGrowth = 1e6;

    BlockedSubstitution() = default;
    // The tables point into the class's own storage.
    BlockedSubstitution(const BlockedSubstitution&) = delete;
    BlockedSubstitution& operator=(const BlockedSubstitution&) = delete;

    static bool Suits(std::int32_t n) { return n >= kLeastSeries && n % kLanes == 0; }

    // The tables for the factors g, c, e of a series of n points with weights w (elements 1..n
    // of each array). False when blocks would not give the one chain's results to rounding.
    bool Build(const double* w, const double* g, const double* c, const double* e, std::int32_t n) {
        const std::int32_t rows = n / kLanes;
        m_c.assign(Index(rows + 2, 0), 0.0);
        m_e.assign(m_c.size(), 0.0);
        for (std::vector<double>* table :
             {&m_inverse, &m_weight, &m_forward1, &m_forward2, &m_backward1, &m_backward2, &m_work})
            table->assign(Index(rows, 0), 0.0);
        // Forward: u[i] = w[i] y[i] - e[i-2] u[i-2] - c[i-1] u[i-1]; backward: z[i] = u[i] / g[i]
        // - e[i] z[i+2] - c[i] z[i+1]; c of points 1..n-1 and e of points 1..n-2 take part, every
        // other coefficient is 0. Row r of m_c and m_e is point r - 2 of the block.
        const auto first = [&](std::int32_t i) { return i >= 1 && i <= n - 1 ? c[i] : 0.0; };
        const auto second = [&](std::int32_t i) { return i >= 1 && i <= n - 2 ? e[i] : 0.0; };
        for (std::int32_t k = 0; k < kLanes; ++k) {
            const std::int32_t start = 1 + k * rows;
            for (std::int32_t r = 0; r < rows + 2; ++r) {
                m_c[Index(r, k)] = first(start + r - 2);
                m_e[Index(r, k)] = second(start + r - 2);
            }
            for (std::int32_t j = 0; j < rows; ++j) {
                m_inverse[Index(j, k)] = 1.0 / g[start + j];
                m_weight[Index(j, k)] = w[start + j];
            }
            // The homogeneous solutions: forward from (u[s-1], u[s-2]) = (1, 0) and (0, 1)
            // before the block's first point s, backward from (z[t+1], z[t+2]) = (1, 0) and
            // (0, 1) after its last point t.
            double a1 = 1.0, a2 = 0.0, b1 = 0.0, b2 = 1.0;
            for (std::int32_t j = 0; j < rows; ++j) {
                const double cv = m_c[Index(j + 1, k)], ev = m_e[Index(j, k)];
                Step(a1, a2, -(ev * a2) - cv * a1);
                Step(b1, b2, -(ev * b2) - cv * b1);
                m_forward1[Index(j, k)] = a1;
                m_forward2[Index(j, k)] = b1;
            }
            a1 = b2 = 1.0;
            a2 = b1 = 0.0;
            for (std::int32_t j = rows - 1; j >= 0; --j) {
                const double cv = m_c[Index(j + 2, k)], ev = m_e[Index(j + 2, k)];
                Step(a1, a2, -(ev * a2) - cv * a1);
                Step(b1, b2, -(ev * b2) - cv * b1);
                m_backward1[Index(j, k)] = a1;
                m_backward2[Index(j, k)] = b1;
            }
        }
        for (const std::vector<double>* table :
             {&m_forward1, &m_forward2, &m_backward1, &m_backward2})
            for (const double cell : *table)
                // NaN fails as well.
                if (!(std::fabs(cell) <= kLargestGrowth))
                    return false;
        m_tables.length = rows;
        m_tables.unitWeights =
            std::all_of(w + 1, w + n + 1, [](double weight) { return weight == 1.0; });
        m_tables.c = m_c.data();
        m_tables.e = m_e.data();
        m_tables.inverse = m_inverse.data();
        m_tables.weight = m_weight.data();
        m_tables.forward1 = m_forward1.data();
        m_tables.forward2 = m_forward2.data();
        m_tables.backward1 = m_backward1.data();
        m_tables.backward2 = m_backward2.data();
        m_tables.work = m_work.data();
        return true;
    }

    // z[1..n] for y[1..n] (arrays with element 0 unused).
    void Solve(const double* y, double* z) { SubstituteBlocks(m_tables, y + 1, z + 1); }

private:
    static std::size_t Index(std::int32_t row, std::int32_t lane) {
        return static_cast<std::size_t>(row) * kLanes + static_cast<std::size_t>(lane);
    }
    // The newest value of a chain becomes `latest`, the one before it `previous`.
    static void Step(double& latest, double& previous, double next) {
        previous = latest;
        latest = next;
    }

    BlockTables m_tables;
    std::vector<double> m_c, m_e, m_inverse, m_weight;
    std::vector<double> m_forward1, m_forward2, m_backward1, m_backward2;
    std::vector<double> m_work;
};

// The LDLᵀ factors of the five-band matrix W + lambda DᵀD for one weight series and lambda:
// pivots as guarded divisors g, first factors c and second factors e. They do not depend on the
// data, and the adjustment smooths line after line with the same weights, so each thread keeps
// the factors of its last series and computes them again only when n, lambda or a weight
// changes (compared bit for bit, so that a reused factor is the one the same operations give).
struct BandFactors {
    std::int32_t n = 0;
    double lambda = 0.0;
    NumVector w, g, c, e;
    bool blocked = false;
    BlockedSubstitution blocks;

    bool Matches(const double* weights, std::int32_t count, double L) const {
        // Equal bytes are equal bits.
        return n == count && w.IsValid() && SameBits(lambda, L) &&
               std::memcmp(w.Elements() + 1, weights + 1,
                           static_cast<std::size_t>(count) * sizeof(double)) == 0;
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
        G[1] = GuardDivisor(wt[1] + L);
        C[1] = -2 * L / G[1];
        E[1] = L / G[1];
        G[2] = GuardDivisor(wt[2] + 5 * L - G[1] * C[1] * C[1]);
        C[2] = (-4 * L - G[1] * C[1] * E[1]) / G[2];
        E[2] = L / G[2];
        for (std::int32_t i = 3; i <= count - 2; ++i) {
            G[i] = GuardDivisor(wt[i] + 6 * L - C[i - 1] * C[i - 1] * G[i - 1] -
                                E[i - 2] * E[i - 2] * G[i - 2]);
            C[i] = (-4 * L - G[i - 1] * C[i - 1] * E[i - 1]) / G[i];
            E[i] = L / G[i];
        }
        // The last two pivots are kept as computed and guarded only where they divide; the
        // pivot d[m] enters d[n] unguarded.
        const std::int32_t m = count - 1;
        const double dm =
            wt[m] + 5 * L - C[m - 1] * C[m - 1] * G[m - 1] - E[m - 2] * E[m - 2] * G[m - 2];
        G[m] = GuardDivisor(dm);
        C[m] = (-2 * L - G[m - 1] * C[m - 1] * E[m - 1]) / G[m];
        const double dn =
            wt[count] + L - C[m] * C[m] * dm - E[count - 2] * E[count - 2] * G[count - 2];
        G[count] = GuardDivisor(dn);
        blocked = BlockedSubstitution::Suits(count) && blocks.Build(wt, G, C, E, count);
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
    if (factors.blocked) {
        factors.blocks.Solve(y, z);
        return;
    }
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
