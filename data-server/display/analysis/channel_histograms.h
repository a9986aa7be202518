// Histograms of one channel's sample values over the displayed plane or over a box.
#pragma once

#include <data-server/display/analysis/image_box.h>

#include <cstdint>
#include <vector>

namespace ostra {

class CDisplayFormat;
class CImageContainer;
class CRowBuffer;

// Bins of display values over the plane the format shows, optionally only where a byte mask is
// 0 (plane modes 0 to 2: mask rows are lines, planes or stacks, columns samples). Bin b counts
// values b * w ... (b + 1) * w - 1, (256 + w - 1) / w or (4096 + w - 1) / w bins by sample
// depth; width 0 counts as 1. Counts run in 64 bits and a bin above 0x7FFFFFFF holds
// 0x7FFFFFFF. Reports 0x12007053 for a missing format or container, no image, bad dimensions,
// indices or plane mode outside the image, a channel outside it or of another type, a mask with
// another plane mode or smaller than the plane, a width above 64 or a paged line that cannot be
// locked; 0x13007005 without memory.
bool ComputeChannelHistogram(std::vector<std::int32_t>& bins, const CDisplayFormat* format,
                             CImageContainer* container, std::int32_t channel,
                             std::int32_t binWidth, const CRowBuffer* mask, bool quiet);

// Raw values, one bin per value, over an explicit box that must lie inside the image.
bool ComputeBoxHistogram(std::vector<std::int32_t>& bins, CImageContainer* container,
                         std::int32_t channel, const ImageBox& box, bool quiet);

} // namespace ostra
