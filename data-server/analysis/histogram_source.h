// Where the histogram display counts its frequencies: the plane and time point the painter's
// display format names, every pixel or, in mask mode, only the pixels the painter's measure mask
// leaves at 0 (otherwise the region measurement's result mask, while it covers the plane).
#pragma once

#include <cstdint>
#include <vector>

namespace ostra {

class CImageContainer;
class CImagePainter;
class CRowBuffer;

// The painter's work buffer kinds the histograms are counted through.
namespace HistogramMaskKind {
inline constexpr std::int32_t kMeasure = 0x60;      // the threshold measure, in mask mode
inline constexpr std::int32_t kRegionResult = 0xF0; // the region measurement's result
} // namespace HistogramMaskKind

// The mask for the plane the format shows, or null while the buffer holds no mask of its size
// (then every pixel counts).
const CRowBuffer* HistogramMask(CImagePainter& painter, const CImageContainer& container,
                                bool maskMode);

// The channel's frequencies in groups of `step` intensities at the painter's format (its indices
// set by the caller), through HistogramMask. False, reported by the kernel, on failure.
bool ComputeDisplayedHistogram(std::vector<std::int32_t>& bins, CImagePainter& painter,
                               CImageContainer& container, std::int32_t channel, std::int32_t step,
                               bool maskMode, bool quiet);

} // namespace ostra
