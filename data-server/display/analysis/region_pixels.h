// Copy, cut and paste of the pixels under a region bit mask of the displayed plane, every channel
// at once, for the overlay view's clipboard of drawn regions and the undo of a paste.
#pragma once

#include <data-server/display/analysis/region_masks.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <vector>

namespace ostra {

class CDisplayFormat;
class CImageContainer;

struct FreeWithCRuntime {
    void operator()(void* p) const { std::free(p); }
};

// One C run-time allocation that the region pixel store keeps as it is: a table of one buffer
// pointer per channel, then the channel buffers in channel order. Buffer c holds w x h samples
// (w = right - left, h = bottom - top) of channel c's type, row-major, plane pixel (x, y) at
// (y - top) x w + (x - left); 1 byte per 8-bit and 2 per 12-bit sample; 0 outside the region.
using RegionPixelBlock = std::unique_ptr<std::uint8_t*, FreeWithCRuntime>;

// The channel buffers of a block with their lengths, as a paste takes them.
std::vector<std::span<const std::uint8_t>>
RegionPixelBuffers(const RegionPixelBlock& block, std::span<const std::int32_t> sampleTypes,
                   const RoiRect& rect);

// Copies the samples of every channel under the bits (rectangle in plane coordinates, parts
// outside the plane left 0) of the plane that the format shows; with `cut` those samples become
// 0 in the image, but only once every one of them is copied. Hands out the block, each channel's
// sample type and the channel count; on failure the block is null and the types are empty.
// Reports 0x1200701B for a missing argument, an image without data, bad dimensions, a format
// index outside the image, a plane mode above 11 or bits too short for their rectangle;
// 0x12007023 for a display kind other than 0 and 0x40; 0x13007005 without memory. A paged line
// that cannot be locked fails the call without a report, and the image is left as it was.
bool CopyRegionPixels(RegionPixelBlock& block, std::vector<std::int32_t>& sampleTypes,
                      std::int32_t& channelCount, const CDisplayFormat* format,
                      CImageContainer* image, std::span<const std::uint8_t> bits,
                      const RoiRect& rect, bool cut, bool quiet);

// Writes the buffers back under the bits into the first min(buffers, image channels) channels:
// same types copied, 8-bit samples into a 12-bit image x 16, 12-bit ones into an 8-bit image
// >> 4. Every line is locked before the first sample is written, so a failed lock leaves the
// image as it was. Reports as the copy does, and 0x1200701B also for no buffers, fewer types
// than buffers, a type other than 1 or 2 or a buffer shorter than w x h samples of its type.
bool PasteRegionPixels(std::span<const std::span<const std::uint8_t>> channelBuffers,
                       std::span<const std::int32_t> sampleTypes,
                       std::span<const std::uint8_t> bits, const RoiRect& rect,
                       const CDisplayFormat* format, CImageContainer* image, bool quiet);

} // namespace ostra
