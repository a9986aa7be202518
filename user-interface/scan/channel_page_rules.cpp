// The channel page's rules: the channel table, the selection, the detector controls and texts,
// "Use ROI " and the bleach numbers.
#include <user-interface/scan/channel_page_rules.h>

#include <platform/base/vb.h>

namespace kyr710 {
namespace {

// Turns plain values read from the recording into what the channel page shows and writes.
// LayoutChannels fills two arrays side by side, the buttons as drawn and the table of what each
// stands for; ButtonToSelect then picks a button from that layout, and TargetOf turns its table
// entry into a track and channel. The remaining functions are independent of the layout and of
// each other. No state is kept between calls.
constexpr std::int32_t kLargestBleachNumber = 10000;

// Orders count from 0 and the shown numbers from 1: "Ch2" with order 0 becomes "Ch2-T1".
std::string WithTrack(std::string_view name, std::int32_t order) {
    return std::string(name) + "-T" + std::to_string(order + 1);
}

} // namespace

bool ChannelLayout::Any() const {
    for (const ChannelButton& button : buttons)
        if (button.shown)
            return true;
    return false;
}

ChannelLayout LayoutChannels(std::int32_t trackCount, std::span<const TrackSource> tracks) {
    ChannelLayout layout;
    // True from four tracks on: 4 - 2 is 2, while three tracks give 1 and no suffix.
    const bool suffix = trackCount - 2 > 1;
    int row = 0;
    for (const TrackSource& track : tracks) {
        if (track.ratio) {
            for (std::size_t i = 0; i < track.ratioChannels.size(); ++i) {
                const std::optional<RatioSource>& ratio = track.ratioChannels[i];
                if (!ratio)
                    continue;
                // Ratio channels have fixed places, index 0 on button 17 and index 1 on 18, and
                // use up no ordinary row. A second ratio track would write to the same two
                // buttons.
                const std::size_t b = kFirstRatioButton + i;
                layout.buttons[b] = {true, ratio->name, ratio->color};
                layout.table[b] = {ratio->name, true, track.order, static_cast<std::int32_t>(i)};
            }
            continue;
        }
        // The fifth row is the ratio channels': further ordinary tracks are not listed.
        if (row >= kOrdinaryRows) {
            layout.unlisted.push_back(track.order);
            continue;
        }
        for (std::size_t i = 0; i < track.channels.size(); ++i) {
            const std::optional<DetectionSource>& channel = track.channels[i];
            if (!channel)
                continue;
            // A detection channel without a data channel of its name shows its own name, grey.
            const std::string& name = channel->hasData ? channel->dataName : channel->detectionName;
            const ColorRef color =
                channel->hasData && channel->dataAcquired ? channel->dataColor : kChannelGrey;
            // Button numbers start at 1, hence the last term: row 2, channel index 1 gives 2 * 4 +
            // 1 + 1 = 10. An index without a channel leaves its button hidden, so the others keep
            // their column.
            const std::size_t b = static_cast<std::size_t>(row) * kChannelsPerRow + i + 1;
            layout.buttons[b] = {true, suffix ? WithTrack(name, track.order) : name, color};
            layout.table[b] = {WithTrack(name, track.order), true, track.order,
                               static_cast<std::int32_t>(i)};
        }
        // An ordinary track takes its row even when none of its channels is acquired.
        ++row;
    }
    return layout;
}

std::optional<int> ButtonToSelect(const ChannelLayout& layout, int p) {
    // The index is checked before the array is read, so a negative or too large `p` falls through
    // to the search for the first shown button.
    if (p >= 0 && p < kChannelButtons && layout.buttons[static_cast<std::size_t>(p + 1)].shown)
        return p + 1;
    for (int b = 1; b <= kChannelButtons; ++b)
        if (layout.buttons[static_cast<std::size_t>(b)].shown)
            return b;
    return std::nullopt;
}

ChannelTarget TargetOf(const ChannelEntry& entry) {
    // The entry's own -1 values are not passed on; the default target has 0 for both.
    if (!entry.inUse)
        return {};
    return {entry.trackOrder, entry.channelIndex};
}

DetectorControls ControlsForDetector(DetectorKind kind) {
    switch (kind) {
    case DetectorKind::Ordinary:
        return {};
    case DetectorKind::Monitor:
        return {true, true, "Min Filter", "Max Filter", false};
    case DetectorKind::Transmission:
        return {false, false, "Filter", "Filter", true};
    }
    return {};
}

GainRange DetectorGainRange(double minVoltage, double maxVoltage) {
    // Because halves go to even, odd whole limits move in by one volt and even ones stay: 251 to
    // 999 gives 252 to 998, but 250 to 1000 is unchanged.
    return {platform::vb::bankersRound(minVoltage + 0.5),
            platform::vb::bankersRound(maxVoltage - 0.5)};
}

std::string ExcitationCaption(std::int32_t trackCount, bool bleachTrack, std::string_view name) {
    if (trackCount < 2)
        return "Excitation";
    if (bleachTrack)
        return "Excitation of Bleach Track ";
    return "Excitation of Track : " + std::string(name);
}

std::string RatioSourceLabel(std::string_view channel, std::int32_t trackOrder) {
    return WithTrack(channel, trackOrder);
}

std::string RatioConstantText(double constant) {
    return platform::vb::Format(constant, "0.00");
}

std::int32_t RatioPageType(std::int32_t ratioType) {
    return ratioType >= 1 && ratioType <= 3 ? ratioType : 1;
}

UseRoisChange SetUseRois(bool state, bool validRegion) {
    // Switching on without a valid region leaves `write` empty, which is different from writing
    // false.
    UseRoisChange change{validRegion, std::nullopt};
    if (!state || validRegion)
        change.write = state;
    return change;
}

RoiStateChange DisplayRoiState(std::int16_t state, bool validRegion) {
    if (state == 0)
        return {false, false};
    if (validRegion)
        return {true, true};
    // The notice says valid but no valid region is found: both fields stay empty, so neither the
    // option nor the recording is to change.
    return {};
}

std::optional<std::int32_t> BleachNumber(double value) {
    // Written as a negation so that a NaN is turned away too. The limits apply before rounding:
    // 0.9 is refused although it would round to 1, and 2.5 is accepted as 2.
    if (!(value >= 1) || value > kLargestBleachNumber)
        return std::nullopt;
    return static_cast<std::int32_t>(platform::vb::bankersRound(value));
}

} // namespace kyr710
