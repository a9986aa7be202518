// The operand of an image and the operand checks of the kernels.
#include <data-server/image-operations/kernels/image_operand.h>

#include <data-server/recording/image_container.h>

#include <algorithm>

namespace ostra {

namespace {

// The three limits are inclusive.
constexpr std::uint32_t kMaxChannels = 8;
constexpr std::uint32_t kMaxStacks = 10000;
constexpr std::uint32_t kMaxSide = 8192;

// Channel counts and sample types are left out on purpose of the comparison's scope: operands may
// differ in both and still cover the same volume.
bool SameVolume(const ImageDimensions& a, const ImageDimensions& b) {
    return a.stacks == b.stacks && a.planes == b.planes && a.lines == b.lines &&
           a.samples == b.samples;
}

bool SamePlane(const ImageDimensions& a, const ImageDimensions& b) {
    return a.lines == b.lines && a.samples == b.samples;
}

bool Usable(const ImageOperand& operand) {
    return operand.table != nullptr && IsValidImageDimensions(operand.dimensions);
}

} // namespace

ImageOperand OperandOf(CImageContainer& image) {
    ImageOperand operand;
    operand.image = &image;
    // Table and dimensions are read under one lock and so belong together. The lock is given back
    // at once, which makes the operand a snapshot: a user has to lock the image again and compare
    // before touching its samples.
    operand.table = image.LockData(&operand.dimensions);
    // A LockData that returned null is not paired with an unlock.
    if (operand.table != nullptr)
        image.UnlockData();
    return operand;
}

bool IsValidImageDimensions(const ImageDimensions& d) {
    const auto inRange = [](std::uint32_t n, std::uint32_t most) { return n >= 1 && n <= most; };
    // The length of the type list is checked here because the loop below reads one entry per
    // channel. Entries beyond the channel count are ignored.
    if (!inRange(d.channels, kMaxChannels) || !inRange(d.stacks, kMaxStacks) ||
        !inRange(d.planes, kMaxSide) || !inRange(d.lines, kMaxSide) ||
        !inRange(d.samples, kMaxSide) || d.sampleTypes.size() < d.channels)
        return false;
    return std::all_of(d.sampleTypes.begin(), d.sampleTypes.begin() + d.channels,
                       [](std::int32_t type) {
                           return type == SampleType::k8Bit || type == SampleType::k12Bit ||
                                  type == SampleType::kFloat;
                       });
}

bool IsUsableOperand(const ImageOperand& operand) {
    return operand.table != nullptr && IsValidImageDimensions(operand.dimensions);
}

bool HasFloatChannel(const ImageDimensions& d) {
    const std::span<const std::int32_t> types = d.Types();
    return std::any_of(types.begin(), types.end(),
                       [](std::int32_t t) { return t == SampleType::kFloat; });
}

// An empty list would count as all float; the operand checks ask only after Usable has ensured at
// least one channel.
bool AllChannelsFloat(const ImageDimensions& d) {
    const std::span<const std::int32_t> types = d.Types();
    return std::all_of(types.begin(), types.end(),
                       [](std::int32_t t) { return t == SampleType::kFloat; });
}

bool CheckTwoOperands(const ImageOperand& destination, const ImageOperand& source) {
    const ImageDimensions& dd = destination.dimensions;
    const ImageDimensions& sd = source.dimensions;
    if (!Usable(destination) || !Usable(source) || !SameVolume(dd, sd))
        return false;
    // An 8-bit destination with a 12-bit source passes, and so do two wholly float images. One
    // float channel beside an integer one, in either image, is refused.
    return !(HasFloatChannel(dd) || HasFloatChannel(sd)) ||
           (AllChannelsFloat(dd) && AllChannelsFloat(sd));
}

bool CheckThreeOperands(const ImageOperand& destination, const ImageOperand& first,
                        const ImageOperand& second, bool onePlane) {
    const ImageDimensions& dd = destination.dimensions;
    const ImageDimensions& fd = first.dimensions;
    const ImageDimensions& sd = second.dimensions;
    // Both sources are known to be equal after this test, so comparing the destination with the
    // first one covers the second too.
    if (!Usable(destination) || !Usable(first) || !Usable(second) || !SameVolume(fd, sd) ||
        !SamePlane(dd, fd))
        return false;
    // With `onePlane` a destination of 1 stack and 1 plane passes for sources of 3 stacks and 20
    // planes, provided lines and samples match.
    if (!onePlane && (dd.stacks != fd.stacks || dd.planes != fd.planes))
        return false;
    const bool anyFloat = HasFloatChannel(dd) || HasFloatChannel(fd) || HasFloatChannel(sd);
    return !anyFloat || (AllChannelsFloat(dd) && AllChannelsFloat(fd) && AllChannelsFloat(sd));
}

} // namespace ostra
