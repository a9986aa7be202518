// RatioChannelsModel: the frame "Ratio Settings" of "Configuration Control": the recording's two
// ratio channels "R1" and "R2" (data channels 0 and 1 of its ratio track), each with its colour
// circle, which opens the colour picker and switches the channel on or off, and its two source
// lists, whose entries name a detection channel of an acquiring ordinary track as its Name, "-T"
// and the track's multiplex position (order + 1): "Ch2-T1". Only a person's choice in a list
// writes a source; the lists show the stored sources after every refresh.
//
// The ratio formula is not edited here; a channel switched on with type 0 gets type 1.
// Invariant after ShowRatioChannels: a ratio channel that is not computed is drawn grey and its
// ColorRef is 0. User-interface thread only.
#pragma once

#include <user-interface/configuration/beam_path_diagram.h>
#include <user-interface/shell/shell_state.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace kyr710 {

class BeamPathControlModel;
class ScanFkt;

inline constexpr int kRatioChannelCount = 2;

// The four source lists: CbRatioSrc1_A, CbRatioSrc2_A ("R1"), CbRatioSrc1_B, CbRatioSrc2_B ("R2").
enum class RatioList : std::uint8_t { Source1A, Source2A, Source1B, Source2B };
inline constexpr int kRatioListCount = 4;

struct RatioSourceList {
    // Sorted as the list sorts its entries: by text, ignoring case.
    std::vector<std::string> entries;
    int selected = -1;
    bool enabled = false;
    bool operator==(const RatioSourceList&) const = default;
};

struct RatioCircle {
    BgrColor fill = kDetectorGrey;
    // The click area over the circle.
    bool enabled = false;
    bool operator==(const RatioCircle&) const = default;
};

// The screen position of the window's client area, in pixels.
struct WindowOrigin {
    int left = 0;
    int top = 0;
};

// The ratio frame's controls in twips of the frame: row A ("R1") and row B ("R2").
namespace ratio_geometry {
inline constexpr int kRowTop[kRatioChannelCount] = {450, 960};
inline constexpr int kCircleLeft = 3997;
inline constexpr int kCircleSize = 480;
inline constexpr int kCircleAbove = 123;
inline constexpr int kSource1Label = 150;
inline constexpr int kSource1List = 870;
inline constexpr int kSource2Label = 1980;
inline constexpr int kSource2List = 2700;
inline constexpr int kListWidth = 975;
inline constexpr int kListHeight = 315;
inline constexpr int kNameLeft = 4620;
} // namespace ratio_geometry

class RatioChannelsModel {
public:
    RatioChannelsModel(ShellState& state, ScanFkt& scanFkt, const BeamPathControlModel& control)
        : m_state(state), m_scanFkt(scanFkt), m_control(control) {}

    // The whole frame from the recording's ratio track, then the lists.
    void ShowRatioChannels();
    // The four lists refilled from the acquiring ordinary tracks, then the stored sources shown.
    void FillRatioSourceLists();
    // Each list shows its stored source, or its first entry when the source is not in it.
    void ShowRatioSources();

    // ---- a person's actions ----
    // `text` chosen in `list`: the source's channel is the text before its last "-T", its track
    // the order the number after it gives. A text that does not name a "Ch" channel and a track
    // is ignored.
    void ChooseSource(RatioList list, const std::string& text);
    // A list lost the focus.
    void LeaveList() { ShowRatioSources(); }
    // The colour circle of ratio channel `index` (0 "R1", 1 "R2"); the picker opens beside it.
    void ClickColor(int index, WindowOrigin origin);

    const std::array<RatioSourceList, kRatioListCount>& Lists() const { return m_lists; }
    const RatioSourceList& List(RatioList list) const {
        return m_lists[static_cast<std::size_t>(list)];
    }
    const std::array<RatioCircle, kRatioChannelCount>& Circles() const { return m_circles; }

private:
    // Ratio channel `index` of the ratio track as last read; null when there is none.
    Object RatioChannel(int index) const;
    Object ReadRatioTrack();

    ShellState& m_state;
    ScanFkt& m_scanFkt;
    const BeamPathControlModel& m_control;
    Object m_ratioTrack;
    std::array<RatioSourceList, kRatioListCount> m_lists{};
    std::array<RatioCircle, kRatioChannelCount> m_circles{};
};

} // namespace kyr710
