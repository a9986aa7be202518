// The smoothing of a measured pinhole profile and the position of its maximum: the measured
// values are placed on a grid of whole drive positions and smoothed there by second-order
// Whittaker smoothing, z minimising sum w_k (y_k - z_k)^2 + lambda sum (z_k - 2 z_k+1 + z_k+2)^2.
// The pentadiagonal system (W + lambda D'D) z = W y is solved directly.
#pragma once

#include <data-server/core/error_code.h>

#include <cstdint>
#include <span>
#include <vector>

namespace ostra {

// Scan results, as the adjustment passes them on.
enum PinholeScanResult : std::int32_t {
    kScanMaximumFound = 0,
    kScanFailed = 1, // an error or an abort
    kScanMaximumAtBorder = 3,
};

// The weight of a grid point that holds a measured value (the others weigh 0).
inline constexpr double kMeasuredPointWeight = 1.875;

struct ProfileSmoothing {
    std::int32_t result = kScanFailed;
    ErrorCodeWord error = 0;        // the report that goes with kScanFailed; 0 for none
    std::int32_t gridStart = 0;     // the first grid position, trunc(start)
    std::vector<double> smoothed;   // one value per grid position
    std::int32_t maximumIndex = -1; // the first grid index with the largest smoothed value
    double maximumPosition = 0.0;   // gridStart + maximumIndex
};

// lambda = 8 step^2, ten times that for the Z axis.
double PinholeSmoothFactor(double step, bool zAxis);

// Solves (W + lambda D'D) z = W y for n = weights.size() points (n >= 1; for n < 3 there are no
// second differences). False when the matrix is singular (fewer than two distinct weighted
// points where the smoothing needs them).
bool SolveWhittaker(std::span<const double> weights, std::span<const double> values, double lambda,
                    std::span<double> smoothed);

// The measured values y_i at positions start + i x step: checks (smooth factor 1e-6..1e6, at
// least two values, all finite, the grid within a 32-bit count), the grid, the smoothing and
// the maximum. The result is kScanMaximumAtBorder when the maximum lies in the first or last
// tenth of the grid or fewer than three values were measured.
ProfileSmoothing SmoothPinholeProfile(std::span<const double> measured, double start, double step,
                                      bool zAxis);

} // namespace ostra
