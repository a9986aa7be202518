// The checks and the extent of the two-channel kernels.
#include <data-server/image-operations/kernels/two_channel_frame.h>

#include <algorithm>

namespace ostra {

namespace {

bool HasChannel(const ImageOperand& operand, std::int32_t channel) {
    return channel >= 0 && static_cast<std::uint32_t>(channel) < operand.dimensions.channels;
}

// `wanted` lowered to the last index of each count (and raised to 0).
std::uint32_t Within(std::int32_t wanted, std::uint32_t first, std::uint32_t second) {
    std::int64_t index = std::max<std::int64_t>(wanted, 0);
    index = std::min<std::int64_t>(index, std::int64_t(first) - 1);
    index = std::min<std::int64_t>(index, std::int64_t(second) - 1);
    return static_cast<std::uint32_t>(std::max<std::int64_t>(index, 0));
}

} // namespace

bool AcceptTwoChannelOperands(const TwoChannelOperands& operands, bool preview) {
    return CheckThreeOperands(operands.destination, operands.first, operands.second, preview) &&
           HasChannel(operands.destination, operands.destinationChannel) &&
           HasChannel(operands.first, operands.firstChannel) &&
           HasChannel(operands.second, operands.secondChannel);
}

TwoChannelExtent PlanTwoChannelExtent(const TwoChannelOperands& operands, bool preview,
                                      PreviewPlace place) {
    const ImageDimensions& d = operands.destination.dimensions;
    const ImageDimensions& a = operands.first.dimensions;
    const ImageDimensions& b = operands.second.dimensions;
    TwoChannelExtent extent;
    extent.path = FindTwoChannelPath(d.GetSampleType(operands.destinationChannel),
                                     a.GetSampleType(operands.firstChannel),
                                     b.GetSampleType(operands.secondChannel));
    if (!extent.path)
        return extent;
    if (preview && *extent.path != TwoChannelPath::kFloat) {
        extent.stacks = extent.planes = 1;
        extent.fromPreviewPlace = true;
        extent.sourceStack = Within(place.stack, a.stacks, b.stacks);
        extent.sourcePlane = Within(place.plane, a.planes, b.planes);
        return extent;
    }
    // A float preview computes every plane the destination and the sources have; otherwise the
    // three are of one size.
    extent.stacks = std::min({d.stacks, a.stacks, b.stacks});
    extent.planes = std::min({d.planes, a.planes, b.planes});
    return extent;
}

} // namespace ostra
