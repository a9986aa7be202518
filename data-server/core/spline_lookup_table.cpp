// Display lookup tables shaped by a not-a-knot cubic spline through a few knots.
#include <data-server/core/spline_lookup_table.h>

#include <data-server/core/tridiagonal.h>

#include <algorithm>
#include <cmath>
#include <new>
#include <optional>
#include <vector>

namespace ostra {

namespace {

// Builds a table in two stages. notAKnotSpline finds one cubic per interval between knots: c from
// a linear system, then b and d from c. A fill function then walks entries and intervals forward
// together, so it needs no search. ComputeSplineLookupTable checks the input and finishes the
// spline before the first write, which is why a failure leaves the caller's table as it was.
constexpr std::int32_t kCoarseEntries = 256;
constexpr std::int32_t kFineEntries = 4096;
constexpr std::int32_t kFineStepsPerLevel = 16;

// S_j(x) = y_j + b_j t + c_j t^2 + d_j t^3 with t = x - x_j, on interval j (x_j ... x_j+1).
struct Spline {
    std::vector<double> x, y, b, c, d;

    std::size_t intervals() const { return x.size() - 1; }
    double at(std::size_t j, double level) const {
        const double t = level - x[j];
        return y[j] + t * (b[j] + t * (c[j] + t * d[j]));
    }
};

// Needs n >= 3 and strictly increasing x, because the widths h are divisors throughout.
std::optional<Spline> notAKnotSpline(std::int32_t n, const LookupKnot* knots) {
    Spline s;
    const auto count = static_cast<std::size_t>(n);
    for (std::size_t i = 0; i < count; ++i) {
        s.x.push_back(knots[i].x);
        s.y.push_back(knots[i].y);
    }
    std::vector<double> h(count - 1);
    for (std::size_t j = 0; j + 1 < count; ++j)
        h[j] = s.x[j + 1] - s.x[j];
    s.c.assign(count, 0.0);

    // One equation for c_j at each inner knot.
    const std::size_t m = count - 2;
    std::vector<double> sub(m), diagonal(m), super(m), rhs(m);
    for (std::size_t i = 0; i < m; ++i) {
        const std::size_t j = i + 1;
        sub[i] = h[j - 1];
        diagonal[i] = 2 * (h[j - 1] + h[j]);
        super[i] = h[j];
        // Three times the change of slope at knot j. Knots (0,0), (1,1), (2,4) have slopes 1 and
        // 3, which gives 6.
        rhs[i] = 3 * ((s.y[j + 1] - s.y[j]) / h[j] - (s.y[j] - s.y[j - 1]) / h[j - 1]);
    }
    if (count == 3) {
        // A single parabola.
        const double c = (rhs[0] / 3) / (diagonal[0] / 2);
        s.c.assign(3, c);
    } else {
        // Not-a-knot: equal third derivatives on both sides of the second and of the
        // second-to-last knot eliminate c_0 and c_n-1.
        rhs[0] *= h[1] / (s.x[2] - s.x[0]);
        diagonal[0] = 2 * (h[0] + h[1]) - h[0];
        super[0] = h[1] - h[0];
        const std::size_t last = m - 1;
        rhs[last] *= h[count - 3] / (s.x[count - 1] - s.x[count - 3]);
        diagonal[last] = 2 * (h[count - 3] + h[count - 2]) - h[count - 2];
        sub[last] = h[count - 3] - h[count - 2];
        if (SolveTridiagonal(static_cast<std::int32_t>(m), sub.data(), diagonal.data(),
                             super.data(), rhs.data(), true) != kNumericOk)
            return std::nullopt;
        std::copy(rhs.begin(), rhs.end(), s.c.begin() + 1);
        s.c[0] = s.c[1] + (s.c[1] - s.c[2]) * h[0] / h[1];
        s.c[count - 1] =
            s.c[count - 2] + (s.c[count - 2] - s.c[count - 3]) * h[count - 2] / h[count - 3];
    }
    s.b.resize(count - 1);
    s.d.resize(count - 1);
    for (std::size_t j = 0; j + 1 < count; ++j) {
        // Makes the cubic reach y_j+1 at the end of its interval.
        s.b[j] = (s.y[j + 1] - s.y[j]) / h[j] - h[j] * (2 * s.c[j] + s.c[j + 1]) / 3;
        s.d[j] = (s.c[j + 1] - s.c[j]) / (3 * h[j]);
    }
    return s;
}

// trunc(value), clamped to 0 ... top (not a number gives 0).
std::int32_t truncateClamped(double value, std::int32_t top) {
    // Written as a negation so that not a number, which fails every ordering comparison, ends here
    // too.
    if (!(value > 0))
        return 0;
    // The clamp must precede the cast: converting a double outside the int32 range is undefined.
    return value >= top ? top : static_cast<std::int32_t>(value);
}

void fillCoarse(const Spline& s, std::uint8_t* table, double gain, double offset) {
    const double lastKnot = s.x.back();
    const auto lastValue =
        static_cast<std::uint8_t>(truncateClamped(gain * s.y.back() + offset, 255));
    std::size_t j = 0;
    for (std::int32_t level = 0; level < kCoarseEntries; ++level) {
        if (level >= lastKnot) {
            table[level] = lastValue;
            continue;
        }
        // A level on an inner knot belongs to the interval that starts there. Levels below the
        // first knot stay on interval 0 with a negative t.
        while (j + 1 < s.intervals() && level >= s.x[j + 1])
            ++j;
        table[level] =
            static_cast<std::uint8_t>(truncateClamped(gain * s.at(j, level) + offset, 255));
    }
}

template <class Entry>
void fillFine(const Spline& s, Entry* table, double gain, double offset, std::int32_t top) {
    std::int32_t entry = 0;
    // Fills the whole table when the last knot lies below level 0, since no interval then yields
    // an entry.
    std::int32_t lastValue = truncateClamped(gain * s.y.back() + offset, top);
    for (std::size_t j = 0; j < s.intervals() && entry < kFineEntries; ++j) {
        const double lastEntryOfInterval = kFineStepsPerLevel * s.x[j + 1];
        // A last knot at 255 is reached at entry 4080; entries 4081 to 4095 repeat its value.
        for (; entry < kFineEntries && entry <= lastEntryOfInterval; ++entry) {
            lastValue = truncateClamped(
                gain * s.at(j, static_cast<double>(entry) / kFineStepsPerLevel) + offset, top);
            table[entry] = static_cast<Entry>(lastValue);
        }
    }
    for (; entry < kFineEntries; ++entry)
        table[entry] = static_cast<Entry>(lastValue);
}

} // namespace

bool ComputeSplineLookupTable(bool fine, bool wide, void* table, std::int32_t n,
                              const LookupKnot* knots, double gain, double offset) {
    if (!table || !knots || n <= 2 || (wide && !fine))
        return false;
    for (std::int32_t i = 1; i < n; ++i)
        if (knots[i].x <= knots[i - 1].x)
            return false;
    try {
        const std::optional<Spline> spline = notAKnotSpline(n, knots);
        if (!spline)
            return false;
        // The wide form scales gain but not offset, so offset counts in steps of 0 ... 4095. With
        // gain 1, offset 0 and S = 100.5, a byte entry is 100 and a wide one 1608.
        if (!fine)
            fillCoarse(*spline, static_cast<std::uint8_t*>(table), gain, offset);
        else if (!wide)
            fillFine(*spline, static_cast<std::uint8_t*>(table), gain, offset, 255);
        else
            fillFine(*spline, static_cast<std::uint16_t*>(table), kFineStepsPerLevel * gain, offset,
                     4095);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

} // namespace ostra
