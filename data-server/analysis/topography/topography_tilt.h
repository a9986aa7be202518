// The tilt correction that turns a height map into the topography display image: a reference
// plane, fitted to the heights by least squares and/or given by manual slopes, is taken off the
// heights (or the heights are inverted against it), and the result is centred on level 128
// whenever it would leave the levels 1 .. 255. Heights of 0 (no surface) stay 0.
//
// User-interface thread; holds the locks of both images while it works.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace ostra {

class CImageContainer;
struct HeightPlane;

// p(x, y) = ax x + ay y + c, x the sample and y the line index.
struct TiltPlane {
    double ax = 0.0;
    double ay = 0.0;
    double c = 0.0;
    double At(double x, double y) const { return ax * x + ay * y + c; }
};

// The least-squares plane through the non-zero heights; none when its normal equations cannot
// be solved (fewer than three points off one line).
std::optional<TiltPlane> FitTopographyPlane(const HeightPlane& heights);

// Sizes `display` to the height map's lines and samples (8-bit), copies its voxel sizes and
// heights-per-plane word and writes the corrected heights. False when an image is missing or
// cannot be sized, locked or read.
bool CorrectTopographyTilt(CImageContainer* display, CImageContainer* heightMap, bool invert,
                           bool automaticTilt, bool manualTilt, double slopeX, double slopeY);

// Solves matrix x = rhs for a symmetric positive definite n x n matrix (rows back to back) by
// its Cholesky factor, which replaces the matrix; the solution replaces `rhs`. False when a
// pivot is not above 1e-20 (the matrix is singular or not positive definite), or the sizes do
// not fit n.
bool SolveCholesky(std::int32_t n, std::span<double> matrix, std::span<double> rhs);

} // namespace ostra
