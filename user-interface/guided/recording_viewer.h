// The recording-parameter viewer's reader (TestDataFrm, "TestDataForm") without its window: every
// acquisition parameter of the current recording, its tracks and the chosen track's detection
// and illumination channels, beam splitters and data channels, and the recording's lasers,
// markers and timers, as the texts the window's disabled boxes show, with the eight selectors
// that choose which object of a list is shown. It changes nothing; every refresh reads all of it
// again and resets the selectors to their first entries. The field tables are data: the window
// builds its boxes from them. User-interface thread only; a failed call raises.
#pragma once

#include <user-interface/guided/guided_tracks.h>
#include <user-interface/shell/shell_state.h>

#include <platform/automation/dispatch.h>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kyr710 {

enum class ViewerGroup : std::uint8_t {
    Recording,
    Track,
    Detection,
    Illumination,
    Splitter,
    DataChannel,
    Laser,
    Marker,
    Timer,
};
inline constexpr std::size_t kViewerGroupCount = 9;

enum class FieldFormat : std::uint8_t {
    Text,
    Number, // 15 significant digits
    Integer,
    Check,        // "True" ticks the box
    TrueFalse,    // "True" or "False" in a box
    Microseconds, // a number of seconds shown times 1,000,000
    ScanDirection,
    StartEvent,
    StopEvent,
    SamplingMode,
    SamplingMethod,
    MultiplexType,
    DateTime,
    Time, // "h:m:s"
};

struct ViewerField {
    const char* control;
    const char* caption;
    const platform::MemberInfo* member;
    FieldFormat format;
};

// The fields of a group, in the order the window fills them.
std::span<const ViewerField> FieldsOf(ViewerGroup group);

// A value as the viewer shows it.
std::string FormatViewerValue(const platform::Variant& value, FieldFormat format);
// The ratio formula of a data channel: its type, the source channels with their 0-based track
// indexes, and the four constants.
std::string RatioFormulaText(std::int32_t type, const std::string& channel1, std::int32_t track1,
                             const std::string& channel2, std::int32_t track2,
                             const std::array<double, 4>& constants);

enum class ViewerSelector : std::uint8_t {
    Tracks,       // CbTracks
    Lasers,       // LLaser
    Markers,      // LMarkers
    Timers,       // LTimers
    Detection,    // CbDChannels
    Illumination, // LLight
    Splitters,    // CbSplitter
    DataChannels, // CbDataCh
};
inline constexpr std::size_t kViewerSelectorCount = 8;

struct SelectorView {
    std::int32_t count = 0; // the box beside the list
    std::vector<std::string> entries;
    std::vector<std::int32_t> indexes; // the object index of each entry
    int chosen = -1;
};

class RecordingViewerModel {
public:
    explicit RecordingViewerModel(ShellState& state) : m_state(state) {}

    // On every activation and background click: the recording afresh, every selector on its
    // first entry.
    void Refresh();
    // A person's choice of entry `entry` in a selector.
    void Choose(ViewerSelector selector, int entry);

    // The text of a value box or check box by its control name; empty when cleared.
    const std::string& Value(const std::string& control) const;
    const SelectorView& Selector(ViewerSelector selector) const {
        return m_selectors[static_cast<std::size_t>(selector)];
    }
    // ShColorRef: black when the data-channel group is cleared.
    ChannelColour Swatch() const { return m_swatch; }
    const std::string& RatioFormula() const { return Value("EdDCExpression"); }

    // The place of a box among the viewer's boxes; -1 for another name.
    static int SlotOf(std::string_view control);

private:
    // A box: the text of the value read last, kept while the box is cleared, so that a value read
    // again unchanged is not formatted again.
    struct Box {
        std::string text;
        platform::Variant read;
        bool formatted = false;
        bool shown = false;
    };
    // The ratio members the formula box was made from last.
    struct Formula {
        std::int32_t type = 0;
        std::string channel1, channel2;
        std::int32_t track1 = 0, track2 = 0;
        std::array<double, 4> constants{};
        bool operator==(const Formula&) const = default;
    };
    void Show(int slot, platform::Variant value, FieldFormat format);
    void ShowCount(int slot, std::int32_t count);
    void Clear(ViewerGroup group);
    void Fill(ViewerGroup group, const Object& object);
    void Build(ViewerSelector selector);
    void ShowEntry(ViewerSelector selector, int entry);
    void FillTrackLists();

    ShellState& m_state;
    Object m_recording;
    std::array<Object, kViewerGroupCount> m_objects{};
    std::array<SelectorView, kViewerSelectorCount> m_selectors{};
    // What each selector's entries were made from: the number and the name.
    std::array<std::vector<std::pair<std::int32_t, std::string>>, kViewerSelectorCount> m_entryKeys;
    std::vector<Box> m_boxes;
    std::optional<Formula> m_formula;
    ChannelColour m_swatch = 0;
};

} // namespace kyr710
