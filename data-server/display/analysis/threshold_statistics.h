// Threshold classes and region statistics of one channel's display values over the displayed
// plane: a class image, the histogram display's window statistics, the mean of a bit-mask
// region and the per-row means of a rectangle. A display value d lies inside a window when
// low <= d <= high. Areas are counts times the plane's pixel area; planes with a time axis give
// the count. All report 0x1200701B for missing arguments, no image, bad dimensions, a display
// kind the kernel does not take, a plane mode above 11, a channel or index outside the image,
// a channel not of 8 or 12 bits and bad rectangles or bits; 0x13007005 when a buffer cannot be
// had or a paged line cannot be locked.
#pragma once

#include <data-server/display/analysis/region_masks.h>

#include <cstdint>
#include <span>
#include <vector>

namespace ostra {

class CDisplayFormat;
class CImageContainer;
class CRowBuffer;

// Each pixel: 255 below the channel's window, 254 above it, 0 inside. Display kinds 0xA0, 0xB0
// and 0x100.
bool BuildThresholdClassImage(CRowBuffer* classes, const CDisplayFormat* format,
                              CImageContainer* container, std::int32_t channel, bool quiet);

struct ThresholdStats {
    double area = 0;
    double deviation = 0; // truncated toward zero
    double mean = 0;
};

// Against the format's histogram window (display kind 0x60): markers 253 below, 254 above, 0
// inside; combined = marker OR region-mask byte; the pixels whose combined byte is 0 count. The
// region mask is resized to the plane, keeping its content when it has the plane's size.
bool ComputeThresholdStatistics(CRowBuffer* combined, CRowBuffer* markers, CRowBuffer* regionMask,
                                const CDisplayFormat* format, CImageContainer* container,
                                std::int32_t channel, ThresholdStats* stats, bool quiet);

struct RoiMean {
    double area = 0;
    double mean = 0;
};

// Mean of the display values inside the channel's window and inside the region bits, over the
// plane at the given stack and plane (line and column 0).
bool ComputeRoiMean(const CDisplayFormat* format, CImageContainer* container, std::int32_t channel,
                    std::int32_t stack, std::int32_t plane, std::span<const std::uint8_t> bits,
                    const RoiRect& rect, RoiMean* result, bool quiet);

// For each row top .. bottom - 1 of the rectangle (inside the plane at the given stack and
// plane): the mean of the display values inside the channel's window (0 without any) and their
// count times the length of one pixel along the row.
bool ComputeRowMeans(const CDisplayFormat* format, CImageContainer* container, std::int32_t channel,
                     std::int32_t stack, std::int32_t plane, const RoiRect& rect,
                     std::vector<double>* lengths, std::vector<double>* means, bool quiet);

} // namespace ostra
