// The accessors of the parameter blocks: ratio coefficients by formula, the per-channel values of
// the interpolation and their blend over the planes, the channel flags of the channel shift.
#include <data-server/image-operations/operation_parameters.h>

#include <data-server/image-operations/parameter_tables.h>

#include <algorithm>
#include <cmath>

namespace ostra {

namespace {

// Where each formula's coefficients start in RatioCoefficients, and how many it has.
constexpr std::int32_t kRatioFirst[RatioParameters::kTypeCount] = {0, 4, 8};
// Starts and counts must change together with the array: 0 + 4 = 4, 4 + 4 = 8 and 8 + 6 = 14, its
// full length.
constexpr std::int32_t kRatioCount[RatioParameters::kTypeCount] = {4, 4, 6};

// Channel 15 is refused here although the arrays have an entry for it.
bool isInterpolatedChannel(std::int32_t channel) {
    return channel >= 0 && channel < InterpolateParameters::kChannelCount;
}

double channelValue(const std::array<double, 16>& values, std::int32_t channel) {
    return isInterpolatedChannel(channel) ? values[static_cast<std::size_t>(channel)]
                                          : InterpolateParameters::kNeutral;
}

// Only the channel is checked; the value is stored as given.
bool setChannelValue(std::array<double, 16>& values, std::int32_t channel, double value) {
    if (!isInterpolatedChannel(channel))
        return false;
    values[static_cast<std::size_t>(channel)] = value;
    return true;
}

// Brightness is blended linearly, contrast geometrically.
enum class Blend { Linear, Geometric };

// The value of channel `channel` at `plane`, between `first` at FirstIndex and `last` at LastIndex.
double blendOverPlanes(const InterpolateParameters& p, const std::array<double, 16>& firstValues,
                       const std::array<double, 16>& lastValues, std::int32_t channel,
                       std::int32_t plane, Blend blend) {
    if (!isInterpolatedChannel(channel))
        return InterpolateParameters::kNeutral;
    const double first = firstValues[static_cast<std::size_t>(channel)];
    const double last = lastValues[static_cast<std::size_t>(channel)];
    // If FirstIndex is above LastIndex, this test wins for the planes between: with 8 and 3, plane
    // 5 takes the first value and plane 9 the last. No plane then reaches the blend.
    if (plane < p.FirstIndex)
        return p.IgnoreOutside ? InterpolateParameters::kNeutral : first;
    if (plane > p.LastIndex)
        return p.IgnoreOutside ? InterpolateParameters::kNeutral : last;
    // FirstIndex <= plane <= LastIndex: with equal indices, the mean of both.
    const double x = p.FirstIndex >= p.LastIndex
                         ? 0.5
                         : (static_cast<double>(plane) - p.FirstIndex) /
                               (static_cast<double>(p.LastIndex) - p.FirstIndex);
    // With indices 2 and 6, plane 3 gives x = 0.25, so linear values 1.0 and 2.0 blend to 0.75 +
    // 0.5 = 1.25.
    switch (blend) {
    case Blend::Linear:
        return (1.0 - x) * first + x * last;
    case Blend::Geometric:
        // Interpolates the logarithms, so equal plane steps multiply the value by equal factors:
        // halfway between 1.0 and 4.0 lies 2.0, not 2.5. Both values must be above 0 for finite
        // logarithms.
        return std::exp((1.0 - x) * std::log(first) + x * std::log(last));
    }
    // Reached only for a blend value that is neither enumerator.
    return InterpolateParameters::kNeutral;
}

} // namespace

double RatioParameters::GetCoefficient(std::int32_t type, std::int32_t index) const {
    // The type is tested before it indexes the count table. The count keeps an index inside its
    // own formula: type 0, index 4 gives 0.0, not the first coefficient of formula 1.
    if (type < 0 || type >= kTypeCount || index < 0 || index >= kRatioCount[type])
        return 0.0;
    return RatioCoefficients[static_cast<std::size_t>(kRatioFirst[type] + index)];
}

// The member is set before the write and the write's result is dropped, so Type keeps the new
// value whatever the profile reports. A value of 7 is stored and written as 2.
void RatioParameters::SetType(std::int32_t value, ParameterProfile& profile) {
    Type = std::clamp(value, 0, kTypeCount - 1);
    (void)profile.WriteLong(kRatioSection, kRatioTypeKey, Type);
}

double InterpolateParameters::GetBrightnessFirst(std::int32_t channel) const {
    return channelValue(BrightnessFirst, channel);
}
double InterpolateParameters::GetBrightnessLast(std::int32_t channel) const {
    return channelValue(BrightnessLast, channel);
}
double InterpolateParameters::GetContrastFirst(std::int32_t channel) const {
    return channelValue(ContrastFirst, channel);
}
double InterpolateParameters::GetContrastLast(std::int32_t channel) const {
    return channelValue(ContrastLast, channel);
}
bool InterpolateParameters::SetBrightnessFirst(std::int32_t channel, double value) {
    return setChannelValue(BrightnessFirst, channel, value);
}
bool InterpolateParameters::SetBrightnessLast(std::int32_t channel, double value) {
    return setChannelValue(BrightnessLast, channel, value);
}
bool InterpolateParameters::SetContrastFirst(std::int32_t channel, double value) {
    return setChannelValue(ContrastFirst, channel, value);
}
bool InterpolateParameters::SetContrastLast(std::int32_t channel, double value) {
    return setChannelValue(ContrastLast, channel, value);
}

// Works from the stored endpoints on each call, so a changed endpoint or index takes effect at
// once.
double InterpolateParameters::GetBrightness(std::int32_t channel, std::int32_t plane) const {
    return blendOverPlanes(*this, BrightnessFirst, BrightnessLast, channel, plane, Blend::Linear);
}

double InterpolateParameters::GetContrast(std::int32_t channel, std::int32_t plane) const {
    return blendOverPlanes(*this, ContrastFirst, ContrastLast, channel, plane, Blend::Geometric);
}

bool ChannelShiftParameters::SetUseChannel(std::int32_t index, std::int32_t value) {
    // Refuses the index before anything changes, so a failed call leaves flags and count as they
    // were.
    if (index < 0 || index >= kMaximumChannels)
        return false;
    if (index >= NumberChannels) {
        // Entries beyond the count may hold old flags, which raising the count would expose. With
        // a count of 2 and index 5, entries 2, 3 and 4 are cleared and the count becomes 6. A
        // negative count starts the clearing at entry 0.
        for (std::int32_t i = std::max(NumberChannels, 0); i < index; ++i)
            UseChannel[static_cast<std::size_t>(i)] = 0;
        // Must follow the loop, which starts from the old count.
        NumberChannels = index + 1;
    }
    UseChannel[static_cast<std::size_t>(index)] = value;
    return true;
}

std::int32_t ChannelShiftParameters::GetUseChannel(std::int32_t index) const {
    // NumberChannels is a public field and may be set above the array's length, so the smaller of
    // the two limits the read.
    if (index < 0 || index >= std::min(NumberChannels, kMaximumChannels))
        return 0;
    return UseChannel[static_cast<std::size_t>(index)];
}

} // namespace ostra
