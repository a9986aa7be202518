// Brightness and contrast interpolated along z: every plane mapped through per-channel tables
// built from the contrast and brightness of each channel at the plane's index, as the caller
// interpolates them. 8-bit and 12-bit channels in any combination; float channels have no table
// and are refused. The kernels run on the calling thread (normally the job's worker), polling
// the stop request and advancing the progress line by line; results as kernel_results.h says.
#pragma once

#include <data-server/image-operations/kernels/image_operand.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace ostra {

class CProgressThread;

struct ChannelLevels {
    double contrast = 0.5;
    double brightness = 0.5;
};

struct ContrastInterpolation {
    // The contrast and brightness of a channel at a plane position.
    std::function<ChannelLevels(std::int32_t channel, std::int32_t position)> levels;
    // The source plane and stack of a preview.
    std::int32_t previewPlane = 0;
    std::int32_t previewStack = 0;
};

// The tables of one plane position, one per channel in one block: kLookupEntries 16-bit entries
// per channel (256 used for an 8-bit source channel), each an 8-bit value for an 8-bit destination
// channel or a 12-bit one for a 12-bit destination channel.
class InterpolatedLuts {
public:
    explicit InterpolatedLuts(std::uint32_t channels);
    std::uint32_t Channels() const { return m_channels; }
    std::span<std::uint16_t> Channel(std::uint32_t c);
    std::span<const std::uint16_t> Channel(std::uint32_t c) const;

private:
    std::uint32_t m_channels;
    std::vector<std::uint16_t> m_entries;
};

// The tables at `position` for the smaller channel count of the two images: with contrast k and
// brightness b of the channel, gain g = 10000 above k = 0.995, else 0.5 / (1 - k); for an 8-bit
// destination offset o = (b - 0.5) x 512 + (1 - g) x 128 and entry o + v x g (8-bit source) or
// o + (v / 16) x g (12-bit source, integer v / 16); for a 12-bit destination o = (b - 0.5) x 4096
// + (1 - g) x 2048 and entry o + 16 v x g or o + v x g; each truncated toward zero and held to
// 0 .. 255 or 0 .. 4095 (not a number gives 0). Null when the memory cannot be had or a channel
// is not 8-bit or 12-bit on both sides.
std::unique_ptr<InterpolatedLuts> BuildInterpolatedLuts(const ContrastInterpolation& block,
                                                        std::int32_t position,
                                                        const ImageDimensions& destination,
                                                        const ImageDimensions& source);

// Source plane (sourceStack, sourcePlane) mapped into destination plane (destinationStack,
// destinationPlane) through the tables at the source plane's index. 0 after "System is low on
// memory." when the tables cannot be had; -2 without a report when a line cannot be had.
std::int32_t InterpolatePlane(const ContrastInterpolation& block, CProgressThread& job,
                              std::uint32_t destinationStack, std::uint32_t destinationPlane,
                              const ImageOperand& destination, std::uint32_t sourceStack,
                              std::uint32_t sourcePlane, const ImageOperand& source);

// Every plane of every stack below the smaller counts into the same place, or with `preview` the
// preview plane of the preview stack into stack 0, plane 0. Refused with "Invalid parameters for
// interpolation." for operands that are not valid images with tables, unequal channel counts, a
// float channel or, in a preview, a preview plane or stack outside the source; 0 when a plane
// failed.
std::int32_t InterpolateContrastBrightness(const ContrastInterpolation& block, CProgressThread& job,
                                           bool preview, const ImageOperand& destination,
                                           const ImageOperand& source);

} // namespace ostra
