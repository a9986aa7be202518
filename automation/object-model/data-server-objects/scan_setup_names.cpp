// Device and channel names from their numbers.
#include <automation/object-model/data-server-objects/scan_setup_names.h>

#include <array>

namespace kyr7vba {

namespace {
constexpr const char* kFilterSetPrefix = "EF";
constexpr const char* kPmtPrefix = "Pmt";
// ChannelNumberFromName also reads both suffixes back, comparing a name's last character with
// their first. A suffix of more than one letter would still build names in ChannelDevice but could
// no longer be recognised.
constexpr const char* kMonitorSuffix = "M";
constexpr const char* kTransmissionSuffix = "D";
constexpr const char* kPinholePrefix = "PH";
constexpr const char* kAmplifierPrefix = "Amplifier";
constexpr const char* kIntegratorPrefix = "Integrator";
constexpr const char* kMainBeamSplitter = "HT";
constexpr const char* kSecondaryBeamSplitterPrefix = "NT";
constexpr const char* kChannelPrefix = "Ch";
constexpr const char* kMarkerPrefix = "Marker";
constexpr const char* kTimerPrefix = "Timer";
// By mode number.
constexpr std::array<const char*, 6> kScanModes{"Point", "Line",  "LineSelect",
                                                "Plane", "Stack", "ZScan"};
// Position in the table is the mode number, so a new entry belongs at the end; one inserted
// earlier would rename the modes after it. As modes 3 and 4 share a name, it cannot be turned back
// into one number.
constexpr std::array<const char*, 5> kSpecialScanModes{"NoSpecialMode", "FocusStep", "OnTheFly",
                                                       "ZScanner", "ZScanner"};
// The monitor filter set of a system with a monitor channel, and of one without.
constexpr std::int32_t kMonitorFilterSet = 6;
constexpr std::int32_t kNoMonitorFilterSet = 5;

// The channels written with a digit. Amplifier numbers are held to the same range.
bool IsConfocal(std::int32_t channel) {
    return channel >= 1 && channel <= 4;
}

std::string Numbered(const char* prefix, std::int32_t number) {
    return prefix + std::to_string(number);
}

// The prefix with the channel number, "M" for the monitor and "D" for the transmission
// channel; empty for any other number.
std::string ChannelDevice(const char* prefix, std::int32_t channel) {
    if (IsConfocal(channel))
        return Numbered(prefix, channel);
    if (channel == kMonitorChannel)
        return std::string(prefix) + kMonitorSuffix;
    if (channel == kTransmissionChannel)
        return std::string(prefix) + kTransmissionSuffix;
    return {};
}
// N is deduced from the table passed in, so the upper bound follows the table: mode 5 is "ZScan"
// among the six scan modes but gives an empty name among the five special ones.
template <std::size_t N>
std::string NameOfMode(const std::array<const char*, N>& names, std::int32_t mode) {
    if (mode < 0 || static_cast<std::size_t>(mode) >= names.size())
        return {};
    return names[static_cast<std::size_t>(mode)];
}
} // namespace

// The number is not checked here, so this never answers an empty name: 0 gives "EF0".
std::string MakeFilterSetName(std::int32_t number) {
    return Numbered(kFilterSetPrefix, number);
}

// Exactly 1 selects the monitor's filter set; other nonzero values count as no monitor.
std::string MakeMonitorFilterSetName(std::int32_t monitor) {
    return Numbered(kFilterSetPrefix, monitor == 1 ? kMonitorFilterSet : kNoMonitorFilterSet);
}

std::string MakePmtName(std::int32_t channel) {
    return ChannelDevice(kPmtPrefix, channel);
}

// Narrower than ChannelDevice: the monitor (5) and transmission (6) channels get an empty name,
// not "PHM" or "PHD".
std::string MakePinholeName(std::int32_t channel) {
    return IsConfocal(channel) ? Numbered(kPinholePrefix, channel) : std::string();
}

std::string MakeAmplifierName(std::int32_t number) {
    return IsConfocal(number) ? Numbered(kAmplifierPrefix, number) : std::string();
}

std::string MakeIntegratorName(std::int32_t channel) {
    return ChannelDevice(kIntegratorPrefix, channel);
}

std::string MakeBeamSplitterName(std::int32_t number) {
    if (number == 1)
        return kMainBeamSplitter;
    // The secondary splitters count from 1 again, so 2 becomes "NT1" and 4 becomes "NT3".
    if (number >= 2 && number <= 4)
        return Numbered(kSecondaryBeamSplitterPrefix, number - 1);
    return {};
}

std::string MakeChannelName(std::int32_t channel) {
    return ChannelDevice(kChannelPrefix, channel);
}

std::string MakeMarkerName(std::int32_t number) {
    return Numbered(kMarkerPrefix, number);
}

std::string MakeTimerName(std::int32_t number) {
    return Numbered(kTimerPrefix, number);
}

std::string MakeScanModeName(std::int32_t mode) {
    return NameOfMode(kScanModes, mode);
}

std::string MakeSpecialScanModeName(std::int32_t mode) {
    return NameOfMode(kSpecialScanModes, mode);
}

// Looks at the last character alone, so "Pmt3" and "Ch3" both give 3 and "ChD" gives 6. The prefix
// is ignored, so a nonzero answer does not show that the name is a channel's. The letters are
// matched in upper case only.
std::int32_t ChannelNumberFromName(std::string_view name) {
    if (name.empty())
        return 0;
    const char last = name.back();
    if (last == kTransmissionSuffix[0])
        return kTransmissionChannel;
    if (last == kMonitorSuffix[0])
        return kMonitorChannel;
    // The digit's distance from '0' is its number: '3' gives 3. A final '5' or '6' gives 0,
    // because those channels are named by letter.
    return last >= '1' && last <= '4' ? last - '0' : 0;
}

} // namespace kyr7vba
