// The rules of the Scan Control form's channel page, without widgets: which of the twenty channel
// buttons show which channel in which colour and which track and channel each stands for, which
// button a selection takes, which filter lists and sliders a detector has, the detector-gain
// range, the excitation frame's caption, the ratio texts, and the "Use ROI " option and bleach
// numbers of the page's neighbours.
#pragma once

#include <user-interface/scan/pan_zoom_geometry.h>

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kyr710 {

// Five rows of four: the first four rows hold ordinary tracks, the fifth the ratio channels.
inline constexpr int kChannelButtons = 20;
inline constexpr int kChannelsPerRow = 4;
inline constexpr int kOrdinaryRows = 4;
inline constexpr int kFirstRatioButton = 17;
// A channel whose data channel does not acquire, or that has none.
inline constexpr ColorRef kChannelGrey = 0xC0C0C0;
inline constexpr const char* kNoChannels =
    "No channels active, Please add Track or load a Configuration.";

// ---- the channel table -----------------------------------------------------------------------

// An acquired detection channel of an ordinary track, by its activated index, with the data
// channel of its name.
struct DetectionSource {
    std::string detectionName;
    bool hasData = false;
    std::string dataName;
    bool dataAcquired = false;
    ColorRef dataColor = 0;
};
// An acquired ratio channel.
struct RatioSource {
    std::string name;
    ColorRef color = 0;
};
// An acquiring track as the page reads it; channels that do not acquire are left empty.
struct TrackSource {
    std::int32_t order = 0;
    bool ratio = false;
    std::array<std::optional<DetectionSource>, kChannelsPerRow> channels;
    std::array<std::optional<RatioSource>, 2> ratioChannels;
};

struct ChannelButton {
    bool shown = false; // shown and enabled
    std::string caption;
    ColorRef color = 0;
};
struct ChannelEntry {
    std::string name;
    bool inUse = false;
    std::int32_t trackOrder = -1;
    std::int32_t channelIndex = -1;
};
// Indexed by button number 1 to 20 (0 unused).
struct ChannelLayout {
    std::array<ChannelButton, kChannelButtons + 1> buttons;
    std::array<ChannelEntry, kChannelButtons + 1> table;
    // The orders of acquiring ordinary tracks beyond the four rows: not listed.
    std::vector<std::int32_t> unlisted;
    bool Any() const;
};

// The buttons and the table for the acquiring tracks (in multiplex order) of a recording with
// `trackCount` tracks. Captions carry "-T" and the track's number only with more than three
// tracks; table names always do.
ChannelLayout LayoutChannels(std::int32_t trackCount, std::span<const TrackSource> tracks);

// The button a selection of index `p` (0 based) takes: its own when shown, else the first shown;
// nothing when none is.
std::optional<int> ButtonToSelect(const ChannelLayout& layout, int p);

// What a button stands for: its track's order, the channel within the track (the ratio index for
// a ratio channel). A button not in use stands for the first track.
struct ChannelTarget {
    std::int32_t trackOrder = 0;
    std::int32_t channelIndex = 0;
};
ChannelTarget TargetOf(const ChannelEntry& entry);

// ---- the selected channel's controls ---------------------------------------------------------

enum class DetectorKind : std::uint8_t { Ordinary, Monitor, Transmission };
struct DetectorControls {
    bool filter1 = true;
    bool filter2 = false;
    std::string filter1Caption = "Filter";
    std::string filter2Caption = "Filter";
    bool detectorGain = true;
};
// The monitor detector has a minimum and a maximum filter and no gain; the transmission detector
// has no filter.
DetectorControls ControlsForDetector(DetectorKind kind);

// The detector-gain slider's limits for a photodetector's voltage range: half a volt inside it,
// rounded to whole volts, halves to even.
struct GainRange {
    double min = 0;
    double max = 0;
};
GainRange DetectorGainRange(double minVoltage, double maxVoltage);

// "Excitation" for one track, else the bleach track's or the named track's.
std::string ExcitationCaption(std::int32_t trackCount, bool bleachTrack, std::string_view name);

// "Ch2-T1": a ratio's source channel and the track it comes from (multiplex order).
std::string RatioSourceLabel(std::string_view channel, std::int32_t trackOrder);
// "0.00".
std::string RatioConstantText(double constant);
// A ratio type as its page shows it: 1 to 3; an unset type is the first.
std::int32_t RatioPageType(std::int32_t ratioType);

// ---- regions and bleaching -------------------------------------------------------------------

// "Use ROI " set to `state` by a person: enabled exactly with a valid region; the recording takes
// `state` when it switches off or when a valid region exists, else keeps what it has.
struct UseRoisChange {
    bool enabled = false;
    std::optional<bool> write;
};
UseRoisChange SetUseRois(bool state, bool validRegion);
// The data server's notice that the region list is (state != 0) or is not valid.
struct RoiStateChange {
    std::optional<bool> enabled;
    std::optional<bool> write; // also the option's value
};
RoiStateChange DisplayRoiState(std::int16_t state, bool validRegion);

// A bleach scan number or count: 1 to 10000; nothing for any other value.
std::optional<std::int32_t> BleachNumber(double value);

} // namespace kyr710
