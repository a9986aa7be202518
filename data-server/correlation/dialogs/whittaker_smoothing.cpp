// Whittaker smoothing of a pinhole profile by a banded LDL' factorisation.
#include <data-server/correlation/dialogs/whittaker_smoothing.h>

#include <data-server/core/string_table.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <new>

namespace ostra {
namespace {

// Finds the peak of a measured profile after smoothing it on a grid of whole positions.
// SmoothPinholeProfile derives the smooth factor from the step, checks the input, puts the values
// on the grid and has SolveWhittaker fill the points between them. It then searches the smoothed
// curve for its maximum and tells whether that lies near a border. Every failure comes back as a
// result made by Failed, with an error word.
constexpr double kMinimumSmoothFactor = 1e-6;
constexpr double kMaximumSmoothFactor = 1e6;

// The other members keep their defaults, so a failed result has an empty curve and maximumIndex
// -1.
ProfileSmoothing Failed(ErrorCodeWord error) {
    ProfileSmoothing failed;
    failed.result = kScanFailed;
    failed.error = error;
    return failed;
}

} // namespace

double PinholeSmoothFactor(double step, bool zAxis) {
    // A step of 10 gives 800, or 8000 for the Z axis. The square makes the sign of the step
    // irrelevant here.
    const double lambda = 8.0 * step * step;
    return zAxis ? lambda * 10.0 : lambda;
}

bool SolveWhittaker(std::span<const double> weights, std::span<const double> values, double lambda,
                    std::span<double> smoothed) {
    const std::size_t n = weights.size();
    if (n == 0 || values.size() != n || smoothed.size() != n)
        return false;
    // The symmetric band of W + lambda D'D: diagonal, first and second off-diagonal.
    std::vector<double> d(n), e(n, 0.0), f(n, 0.0);
    for (std::size_t k = 0; k < n; ++k)
        d[k] = weights[k];
    static constexpr double kRow[3] = {1.0, -2.0, 1.0};
    // Each second difference adds lambda times the outer product of (1, -2, 1) to the band. For n
    // = 3 and lambda 1 the diagonal gains 1, 4, 1, the first off-diagonal -2, -2 and the second 1.
    for (std::size_t r = 0; n >= 3 && r + 2 < n; ++r) {
        for (std::size_t a = 0; a < 3; ++a)
            d[r + a] += lambda * kRow[a] * kRow[a];
        e[r] += lambda * kRow[0] * kRow[1];
        e[r + 1] += lambda * kRow[1] * kRow[2];
        f[r] += lambda * kRow[0] * kRow[2];
    }
    // LDL': l1[k] = L(k+1, k), l2[k] = L(k+2, k).
    std::vector<double> pivot(n), l1(n, 0.0), l2(n, 0.0);
    double largest = 0.0;
    for (std::size_t k = 0; k < n; ++k)
        largest = std::max(largest, std::fabs(d[k]));
    for (std::size_t k = 0; k < n; ++k) {
        double p = d[k];
        if (k >= 1)
            p -= l1[k - 1] * l1[k - 1] * pivot[k - 1];
        if (k >= 2)
            p -= l2[k - 2] * l2[k - 2] * pivot[k - 2];
        // The limit is relative to the largest diagonal entry, so it does not depend on the scale
        // of weights and lambda. Written as a negation, the test rejects a NaN pivot too. smoothed
        // is still untouched at this point.
        if (!(p > largest * DBL_EPSILON * 16.0))
            return false;
        pivot[k] = p;
        if (k + 1 < n) {
            // The first off-diagonal must be corrected for the column before it. The second needs
            // no correction, because no earlier column reaches that far in a band of this width.
            double off = e[k];
            if (k >= 1)
                off -= l1[k - 1] * pivot[k - 1] * l2[k - 1];
            l1[k] = off / p;
        }
        if (k + 2 < n)
            l2[k] = f[k] / p;
    }
    // Solves L y = W values, then divides by the pivots, then solves with L' from the last point
    // back. All three steps work in place in smoothed, so their order is fixed.
    for (std::size_t k = 0; k < n; ++k) {
        double y = weights[k] * values[k];
        if (k >= 1)
            y -= l1[k - 1] * smoothed[k - 1];
        if (k >= 2)
            y -= l2[k - 2] * smoothed[k - 2];
        smoothed[k] = y;
    }
    for (std::size_t k = 0; k < n; ++k)
        smoothed[k] /= pivot[k];
    for (std::size_t k = n; k-- > 0;) {
        if (k + 1 < n)
            smoothed[k] -= l1[k] * smoothed[k + 1];
        if (k + 2 < n)
            smoothed[k] -= l2[k] * smoothed[k + 2];
    }
    return true;
}

ProfileSmoothing SmoothPinholeProfile(std::span<const double> measured, double start, double step,
                                      bool zAxis) {
    const ErrorCodeWord internal = ErrorCode::kInternal | ErrorCode::kBoxOk;
    const double lambda = PinholeSmoothFactor(step, zAxis);
    // The negated form rejects a NaN factor as well. A step of 0 gives a factor of 0 and fails
    // here.
    if (!(lambda >= kMinimumSmoothFactor && lambda <= kMaximumSmoothFactor))
        return Failed(internal | StringId::kFcsSmoothFactorOutOfRange);
    const std::size_t c = measured.size();
    if (c < 2)
        return Failed(internal | StringId::kFcsTooFewPositions);
    // A value the hardware program could not measure gives no position to choose.
    for (const double v : measured)
        if (!std::isfinite(v))
            return Failed(internal | StringId::kFcsTooFewPositions);
    // With start 10, step 2.5 and 5 values the grid runs from 10 to 20, 11 points, and the values
    // land on indices 0, 2, 5, 7 and 10.
    const double first = std::trunc(start);
    const double last = std::trunc(start + static_cast<double>(c - 1) * step);
    const double points = last - first + 1.0;
    constexpr double kLargestGrid = std::numeric_limits<std::int32_t>::max();
    // These limits come before the casts below, which need a finite size and a start that fits 32
    // bits.
    if (!std::isfinite(points) || points < 1.0 || points > kLargestGrid ||
        first < std::numeric_limits<std::int32_t>::min() || first > kLargestGrid)
        return Failed(internal | StringId::kFcsGridTooLarge);
    ProfileSmoothing out;
    try {
        const auto n = static_cast<std::size_t>(points);
        std::vector<double> weights(n, 0.0), values(n, 0.0);
        out.smoothed.assign(n, 0.0);
        for (std::size_t i = 0; i < c; ++i) {
            const double at = std::trunc(start + static_cast<double>(i) * step) - first;
            if (at < 0.0 || at >= points)
                continue;
            const auto k = static_cast<std::size_t>(at);
            // With a step below 1 several values can share a grid point; the last one replaces the
            // others. Points without a value keep weight 0 and are shaped by the smoothing alone.
            weights[k] = kMeasuredPointWeight;
            values[k] = measured[i];
        }
        if (!SolveWhittaker(weights, values, lambda, out.smoothed))
            return Failed(internal | StringId::kFcsTooFewPositions);
        // Values too large for the solve leave no position to choose either.
        for (const double z : out.smoothed)
            if (!std::isfinite(z))
                return Failed(internal | StringId::kFcsTooFewPositions);
        out.gridStart = static_cast<std::int32_t>(first);
        std::size_t best = 0;
        for (std::size_t k = 1; k < n; ++k)
            if (out.smoothed[k] > out.smoothed[best])
                best = k;
        out.maximumIndex = static_cast<std::int32_t>(best);
        out.maximumPosition = first + static_cast<double>(best);
        const auto count = static_cast<std::int64_t>(n);
        const auto g = static_cast<std::int64_t>(best);
        // For 50 grid points, indices 0 to 4 and 45 to 49 count as border. Below 10 points the
        // tenth is 0, so only the number of measured values can set it.
        const bool border = g < count / 10 || g > count - count / 10 - 1 || c < 3;
        out.result = border ? kScanMaximumAtBorder : kScanMaximumFound;
        return out;
    } catch (const std::bad_alloc&) {
        return Failed(ErrorCode::kLowMemory);
    }
}

} // namespace ostra
