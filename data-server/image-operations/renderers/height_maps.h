// The height maps of the topography display: for every pixel of a z-stack the plane its surface
// lies at, coded 0 .. 255, by the peak method (the maximum along z with a sub-plane refinement,
// or the centre of mass) or by the phase method (a least-squares fit of a sinusoidal modulation
// along z). Each writes an 8-bit height image and a second 8-bit image of the source's size.
#pragma once

#include <data-server/image-operations/renderers/projection_geometry.h>

#include <cstdint>
#include <vector>

namespace ostra {

class CImageContainer;
class CProgressThread;

// How the peak method measures.
struct PeakHeightOptions {
    double upper = 1.0; // thresholds, fractions of full scale: measured when lower < max <= upper
    double lower = 0.0;
    bool centreOfMass = false;
    std::int32_t order = 0; // 0: the last plane visited first; 1: the first, lines mirrored
};

// The peak method into plane 0 of `height` (the heights) and `second` (the maxima, 12-bit ones
// >> 4); thresholds outside 0 .. 1 are refused. 1 done, -1 stopped, 0 failed (low memory reported,
// also when a line could not be had), -2 invalid (28720 reported) or an exception (28719 reported).
// `job` may be null.
std::int32_t ComputePeakHeights(CProgressThread* job, CImageContainer* height,
                                CImageContainer* second, CImageContainer* source,
                                const VoxelSize& voxel, std::uint32_t stack, std::uint32_t channel,
                                const PeakHeightOptions& options);

// The phase method with a modulation `period` metres long along z and an amplitude threshold
// (a fraction of full scale): the height into both images. The same results.
std::int32_t ComputePhaseHeights(CProgressThread* job, CImageContainer* height,
                                 CImageContainer* second, CImageContainer* source,
                                 const VoxelSize& voxel, std::uint32_t stack, std::uint32_t channel,
                                 double period, double threshold);

// The fit of the phase method: the normal equations of I(j) = c0 + c1 cos p_j + c2 sin p_j over
// `planes` planes, p_j = 2 pi j / period, with c0 eliminated, and the reciprocal determinant.
struct PhaseFit {
    std::vector<float> cosines; // cos p_j
    std::vector<float> sines;   // sin p_j
    double n = 0.0, sumCos = 0.0, sumSin = 0.0;
    double a11 = 0.0, a12 = 0.0, a22 = 0.0;
    double determinant = 0.0; // its reciprocal when its magnitude exceeds 1e-20
};
PhaseFit ComputePhaseFit(std::uint32_t planes, double periodInPlanes);
// c1 and c2 from the sums of I, I cos and I sin.
void SolvePhase(const PhaseFit& fit, double sum, double sumCos, double sumSin, double& c1,
                double& c2);
// The height of coefficients c1, c2 (0 .. 255), 0 when c1^2 + c2^2 < limit.
std::uint8_t PhaseHeight(double c1, double c2, double limit);

} // namespace ostra
