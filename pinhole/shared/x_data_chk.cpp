// The statistics accumulator: series, moments, smoothing, extrema and confidence limits.
#include <pinhole/shared/x_data_chk.h>

#include <pinhole/shared/message_slot.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace pinhole {

namespace {

// Collects values or pairs in arrays of fixed capacity and derives moments, a smoothed series,
// spline extrema and confidence limits from them. Init has to come first: its option bits decide
// which arrays exist, and before it Reset and Add return false. Add stores, tracks the extremes
// and marks the moments as stale; Mean recomputes them when needed, and StandardError and the
// confidence limits go through it. SmoothSeries and FindMaxima read the stored series directly and
// do not use the moments. Warnings go to one message slot shared by all objects.
MessageSlot& DataCheckSlot() {
    // A static inside the function is built on first use, so the slot is ready even for a caller
    // that runs during program start-up.
    static MessageSlot slot(kDataChkCaption);
    return slot;
}

void Warn(std::string_view text) {
    DataCheckSlot().Show(text);
}

// The upper-tail normal quantile for 0 < p <= 0.5 by its rational approximation.
double UpperNormalQuantile(double p) {
    // For p = 0.025, t is about 2.716 and the fraction about 0.756, which gives the familiar 1.96.
    const double t = std::sqrt(-2.0 * std::log(p));
    return t - (2.515517 + 0.802853 * t + 0.010328 * t * t) /
                   (1.0 + 1.432788 * t + 0.189269 * t * t + 0.001308 * t * t * t);
}

} // namespace

DataChkMessageHandler SetDataChkMessageHandler(DataChkMessageHandler handler) {
    return DataCheckSlot().Set(std::move(handler));
}

bool xDataChk::Init(std::int32_t capacity, std::int32_t options) {
    // The warning does not stop the set-up: the first series is allocated in any case, and the
    // moments fall back to it.
    if ((options & (kOneSeries | kTwoSeries)) == 0)
        Warn(kDataChkDimensionText);
    const auto size = static_cast<std::size_t>(std::max(capacity, 0));
    // Sizes are unsigned, so a plain 1 - 2 would wrap to a huge length; this stops at 0.
    const auto less = [&](std::size_t by) { return size > by ? size - by : 0; };
    m_lOptions = options;
    // Set before the closing Reset, which would otherwise return false at once.
    m_bInitialised = true;
    m_lCapacity = static_cast<std::int32_t>(size);
    m_first.assign(size, 0.0);
    m_second.assign((options & kTwoSeries) != 0 ? size : 0, 0.0);
    m_smoothed.assign((options & kSmoothed) != 0 ? size : 0, 0.0);
    const bool spline = (options & kExtremumSearch) != 0;
    m_splineY2.assign(spline ? size : 0, 0.0);
    // A spline through n points has n - 2 unknown second derivatives, so capacity 10 needs 8
    // diagonal and 8 right-hand entries. The upper band is indexed by the point number itself, up
    // to n - 2, and so needs one more.
    m_splineDiagonal.assign(spline ? less(2) : 0, 0.0);
    m_splineUpper.assign(spline ? less(1) : 0, 0.0);
    m_splineRight.assign(spline ? less(2) : 0, 0.0);
    m_extrema.clear();
    return Reset();
}

bool xDataChk::Reset() {
    if (!m_bInitialised)
        return false;
    for (std::vector<double>* series : {&m_first, &m_second, &m_smoothed})
        std::fill(series->begin(), series->end(), 0.0);
    // Starting from the opposite infinities lets the first finite value become both minimum and
    // maximum.
    m_dMin = m_dXAtMin = kInf;
    m_dMax = m_dXAtMax = -kInf;
    m_dHighestX = m_dHighestY = -kInf;
    m_lCount = 0;
    m_bWrapped = false;
    m_bDirty = true;
    return true;
}

bool xDataChk::Add(double first, double second) {
    if (!m_bInitialised)
        return false;
    if (m_lCount >= m_lCapacity)
        return m_bWrapped; // full, not in ring mode: nothing beyond the arrays
    const auto at = static_cast<std::size_t>(m_lCount);
    m_first[at] = first;
    // Extremes are tracked for the second series only, with the first as their x. With one series
    // the second argument is dropped and the limits stay infinite.
    if ((m_lOptions & kTwoSeries) != 0) {
        m_second[at] = second;
        // The strict comparison keeps the x of the first occurrence when the maximum comes again.
        if (second > m_dMax) {
            m_dMax = second;
            m_dXAtMax = first;
        }
        if (second < m_dMin) {
            m_dMin = second;
            m_dXAtMin = first;
        }
    }
    ++m_lCount;
    // With capacity 3 the third Add sets the count back to 0 and the fourth overwrites index 0.
    // From then on m_bWrapped tells that the array is full although the count is small.
    if (m_lCount >= m_lCapacity && (m_lOptions & kRing) != 0) {
        m_lCount = 0;
        m_bWrapped = true;
    }
    m_bDirty = true;
    return m_bWrapped;
}

double xDataChk::Mean() {
    if (m_bDirty)
        ComputeMoments();
    return m_dMean;
}

const std::vector<double>& xDataChk::MomentSeries() const {
    // The second series is used only when it alone was asked for; with both bits set the moments
    // describe the first.
    const bool second = (m_lOptions & kTwoSeries) != 0 && (m_lOptions & kOneSeries) == 0;
    return second ? m_second : m_first;
}

void xDataChk::ComputeMoments() {
    ++m_lComputations;
    const std::vector<double>& series = MomentSeries();
    const std::int32_t n =
        std::min<std::int32_t>(Values(), static_cast<std::int32_t>(series.size()));
    // Cleared before the early return below, so too few values leave zeros and not the results of
    // an earlier series.
    m_dAbsDev = m_dStdDev = m_dVariance = m_dSkewness = m_dKurtosis = 0.0;
    // Also cleared ahead of that return, so the warning comes once per change of the data and not
    // on each call of Mean.
    m_bDirty = false;
    double sum = 0.0;
    for (std::int32_t i = 0; i < n; ++i)
        sum += series[static_cast<std::size_t>(i)];
    m_dMean = n > 0 ? sum / n : 0.0;
    if (n < 2) {
        Warn(kDataChkTooFewText);
        return;
    }
    double correction = 0.0;
    for (std::int32_t i = 0; i < n; ++i) {
        const double s = series[static_cast<std::size_t>(i)] - m_dMean;
        m_dAbsDev += std::fabs(s);
        correction += s;
        // p runs through the powers of the deviation: s² for the variance, s³ for the skewness,
        // then s⁴ for the kurtosis.
        double p = s * s;
        m_dVariance += p;
        m_dSkewness += (p *= s);
        m_dKurtosis += p * s;
    }
    m_dAbsDev /= n;
    // The correction sum takes out the rounding of the mean.
    m_dVariance = (m_dVariance - correction * correction / n) / (n - 1);
    // Equal values have variance 0, and the divisions below must not run on it. For 2, 4, 6 the
    // squares sum to 8, the variance is 8 / 2 = 4 and the deviation 2.
    if (m_dVariance > 0.0) {
        m_dStdDev = std::sqrt(m_dVariance);
        m_dSkewness /= n * m_dVariance * m_dStdDev;
        // Subtracting 3 puts the kurtosis of a normal distribution at 0.
        m_dKurtosis = m_dKurtosis / (n * m_dVariance * m_dVariance) - 3.0;
    }
}

bool xDataChk::SmoothSeries() {
    const std::int32_t n =
        std::min<std::int32_t>(Values(), static_cast<std::int32_t>(m_smoothed.size()));
    // Both the ends and the inside need a window of seven points, so a shorter series is refused.
    if ((m_lOptions & kSmoothed) == 0 || n < 7)
        return false;
    // The quadratic through the first (last) seven points, read at each of the first (last)
    // three; inside, the quadratic through the seven points around each.
    static constexpr double kEnds[3][7] = {
        {32, 15, 3, -4, -6, -3, 5}, {15, 12, 9, 6, 3, 0, -3}, {3, 9, 12, 12, 9, 3, -6}};
    // These weights add up to 21 and each row above to 42, the divisors used below, so a constant
    // series comes out unchanged.
    static constexpr double kInside[7] = {-2, 3, 6, 7, 6, 3, -2};
    const auto y = [&](std::int32_t i) { return m_first[static_cast<std::size_t>(i)]; };
    for (std::int32_t k = 0; k < 3; ++k) {
        double head = 0.0, tail = 0.0;
        for (std::int32_t i = 0; i < 7; ++i) {
            head += kEnds[k][i] * y(i);
            // The tail takes the same weights in mirrored order, counting back from the last
            // value.
            tail += kEnds[k][i] * y(n - 1 - i);
        }
        m_smoothed[static_cast<std::size_t>(k)] = head / 42.0;
        m_smoothed[static_cast<std::size_t>(n - 1 - k)] = tail / 42.0;
    }
    for (std::int32_t j = 3; j < n - 3; ++j) {
        double sum = 0.0;
        for (std::int32_t i = 0; i < 7; ++i)
            sum += kInside[i] * y(j - 3 + i);
        // Results go to their own array, so every window reads raw values and none that are
        // already smoothed.
        m_smoothed[static_cast<std::size_t>(j)] = sum / 21.0;
    }
    return true;
}

bool xDataChk::FindMaxima() {
    const std::int32_t n = Values();
    // The first series serves as x and the second as y, so both must be present along with the
    // spline arrays.
    if ((m_lOptions & kExtremumSearch) == 0 || (m_lOptions & kTwoSeries) == 0 || n < 2)
        return false;
    const auto x = [&](std::int32_t i) { return m_first[static_cast<std::size_t>(i)]; };
    const auto y = [&](std::int32_t i) { return m_second[static_cast<std::size_t>(i)]; };
    // Natural ends: second derivatives 0 at 0 and n - 1; the inner ones solve a tridiagonal
    // system, eliminated downwards and substituted back.
    std::vector<double>& m = m_splineY2;
    std::fill(m.begin(), m.end(), 0.0);
    for (std::int32_t i = 1; i <= n - 2; ++i) {
        const double h0 = x(i) - x(i - 1), h1 = x(i + 1) - x(i);
        double diagonal = 2.0 * (h0 + h1);
        double right = 6.0 * ((y(i + 1) - y(i)) / h1 - (y(i) - y(i - 1)) / h0);
        // The first row has no row above it to eliminate. In later rows h0 is the entry left of
        // the diagonal, and the factor removes it.
        if (i > 1) {
            const double factor = h0 / m_splineDiagonal[static_cast<std::size_t>(i - 2)];
            diagonal -= factor * m_splineUpper[static_cast<std::size_t>(i - 1)];
            right -= factor * m_splineRight[static_cast<std::size_t>(i - 2)];
        }
        m_splineDiagonal[static_cast<std::size_t>(i - 1)] = diagonal;
        m_splineUpper[static_cast<std::size_t>(i)] = h1;
        m_splineRight[static_cast<std::size_t>(i - 1)] = right;
    }
    for (std::int32_t i = n - 2; i >= 1; --i) {
        // The last inner point has the natural end as its neighbour, whose second derivative is 0.
        const double next = i + 1 <= n - 2 ? m[static_cast<std::size_t>(i + 1)] : 0.0;
        m[static_cast<std::size_t>(i)] = (m_splineRight[static_cast<std::size_t>(i - 1)] -
                                          m_splineUpper[static_cast<std::size_t>(i)] * next) /
                                         m_splineDiagonal[static_cast<std::size_t>(i - 1)];
    }
    m_extrema.clear();
    m_dHighestX = m_dHighestY = -kInf;
    for (std::int32_t i = 0; i + 1 < n; ++i) {
        const double h = x(i + 1) - x(i);
        if (!(h > 0.0))
            continue;
        const double mi = m[static_cast<std::size_t>(i)], mj = m[static_cast<std::size_t>(i + 1)];
        // S(x(i) + t) = y(i) + b t + c t² + d t³ on 0 <= t <= h.
        const double b = (y(i + 1) - y(i)) / h - h * (2.0 * mi + mj) / 6.0;
        const double c = mi / 2.0;
        const double d = (mj - mi) / (6.0 * h);
        const auto value = [&](double t) { return y(i) + t * (b + t * (c + t * d)); };
        // The roots of S' = b + 2c t + 3d t²; a knot belongs to the interval that starts there.
        double roots[2];
        int count = 0;
        const double qa = 3.0 * d, qb = 2.0 * c, qc = b;
        // With a negligible cubic term the slope is linear and has one root; dividing by the tiny
        // qa would blow up the rounding. If qb is 0 too, the slope is constant and there is no
        // root.
        if (std::fabs(qa) < 1e-12 * (std::fabs(qb) + std::fabs(qc))) {
            if (qb != 0.0)
                roots[count++] = -qc / qb;
        } else {
            const double discriminant = qb * qb - 4.0 * qa * qc;
            if (discriminant >= 0.0) {
                // Giving the root the sign of qb makes the two parts add up and not cancel. The
                // other solution follows from the product of the roots, qc / qa. q is 0 only when
                // both roots are 0, and then one entry is enough.
                const double q = -0.5 * (qb + std::copysign(std::sqrt(discriminant), qb));
                roots[count++] = q / qa;
                if (q != 0.0)
                    roots[count++] = qc / q;
            }
        }
        std::sort(roots, roots + count);
        const bool lastInterval = i + 2 == n;
        // For (0,0), (1,1), (2,0) the inner second derivative is -3. The first interval has its
        // root at t = 1 = h and leaves it to the next one, which finds t = 0 and stores (1, 1);
        // its other root, 2, lies outside.
        for (int r = 0; r < count; ++r) {
            const double t = roots[r];
            if (t < 0.0 || t > h || (t == h && !lastInterval))
                continue;
            const double ex = x(i) + t, ey = value(t);
            // Minima and flat points are stored as well, in order of x; only the highest is also
            // kept on its own.
            m_extrema.emplace_back(ex, ey);
            if (ey > m_dHighestY) {
                m_dHighestX = ex;
                m_dHighestY = ey;
            }
        }
    }
    return true;
}

double xDataChk::StudentQuantile(double q, std::int32_t degrees) {
    // One and two degrees have exact formulas, and the series below is poorest there. For q =
    // 0.975 they give 12.71 and 4.30.
    if (degrees == 1)
        return std::tan(std::numbers::pi * (q - 0.5));
    if (degrees == 2)
        return (2.0 * q - 1.0) / std::sqrt(2.0 * q * (1.0 - q));
    // The approximation covers only tails up to 0.5, so quantiles below the middle are mirrored
    // with a minus sign.
    const double z = q >= 0.5 ? UpperNormalQuantile(1.0 - q) : -UpperNormalQuantile(q);
    const double v = degrees;
    const double z2 = z * z;
    const double g1 = (z2 + 1.0) * z / 4.0;
    const double g2 = ((5.0 * z2 + 16.0) * z2 + 3.0) * z / 96.0;
    const double g3 = (((3.0 * z2 + 19.0) * z2 + 17.0) * z2 - 15.0) * z / 384.0;
    const double g4 =
        ((((79.0 * z2 + 776.0) * z2 + 1482.0) * z2 - 1920.0) * z2 - 945.0) * z / 92160.0;
    // A normal quantile with corrections in powers of 1 / v: for q = 0.975 and 10 degrees, 1.96 +
    // 0.24 + 0.03 gives about 2.23.
    return z + g1 / v + g2 / (v * v) + g3 / (v * v * v) + g4 / (v * v * v * v);
}

double xDataChk::StandardError() {
    // Called for its side effect: it brings m_dStdDev up to date if values were added since.
    Mean();
    return m_dStdDev / std::sqrt(static_cast<double>(Values()));
}

double xDataChk::ConfidenceLimit(double percent) {
    return ConfidenceLimitP(percent / 100.0);
}

double xDataChk::ConfidenceLimitP(double probability) {
    const std::int32_t n = Values();
    // Fewer than two values say nothing about the spread, so the limit is infinite. This also
    // keeps zero degrees of freedom away from the quantile.
    if (n < 2)
        return kInf;
    // The limit is two-sided: 0.95 leaves 0.025 in each tail, so the quantile is taken at (0.95 +
    // 1) / 2 = 0.975.
    return StudentQuantile((probability + 1.0) * 0.5, n - 1) * StandardError();
}

double StudentFactor95(std::int32_t n) {
    // n must be above 1, because f is a divisor. For n = 5, f is 4 and the sum 1.96 + 0.6 + 0.22 =
    // 2.78; for large n only 1.96 remains.
    const double f = n - 1.0;
    return 1.96 + 2.4 / f + 5.90161 * std::pow(f, -2.372);
}

double StudentFactor99(std::int32_t n) {
    // Same form and same condition on n as for 95 percent: n = 5 gives about 4.63, and large n
    // tends to 2.576.
    const double f = n - 1.0;
    return 2.576 + 5.0 / f + 29.12178 * std::pow(f, -2.591843);
}

} // namespace pinhole
