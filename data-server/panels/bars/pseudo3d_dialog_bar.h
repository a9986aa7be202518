// CPseudo3dDialogBar: the "Pseudo 3D" bar of the 2.5-D display: drawing mode (vertical profile
// polygons, horizontal grid, filled surface, the shaded OpenGL surface), source channel, line
// distance of the profile, grid and shaded modes, and the palette of the filled mode. The display
// pushes its values into the bar on every update; the bar keeps no setting of its own.
//
// The channel list is the bar's state: its items are the names of channels 0 ... count - 1 and
// its selection the source channel, or none while the stored channel is not below the count.
#pragma once

#include <data-server/panels/bars/dialog_bar_with_pipes.h>

#include <string>
#include <vector>

namespace ostra {

namespace Pseudo3dBarControl {
inline constexpr std::int32_t kProfileMode = 1074;
inline constexpr std::int32_t kGridMode = 1075;
inline constexpr std::int32_t kFilledMode = 1076;
inline constexpr std::int32_t kShadedMode = 1343;
inline constexpr std::int32_t kDistanceSlider = 1193;
inline constexpr std::int32_t kDistanceEdit = 1194;
inline constexpr std::int32_t kBlankPanel = 1254;
inline constexpr std::int32_t kChannelList = 1260;
} // namespace Pseudo3dBarControl

// The sizes the bar's window measured on creation, besides title and strips.
struct Pseudo3dBarSizes {
    ControlSize channelList;
    ControlSize slider;
    ControlSize edit;
    ControlSize channelLabel;
    ControlSize paletteLabel;
    ControlSize gridDistanceLabel;
    ControlSize profileDistanceLabel;
    ControlSize panel;
};

// Where the window puts its controls; an empty rectangle hides the control.
struct Pseudo3dBarLayout {
    ControlRect channelList;
    ControlRect slider;
    ControlRect edit;
    ControlRect channelLabel;
    ControlRect paletteLabel;
    ControlRect gridDistanceLabel;
    ControlRect profileDistanceLabel;
    ControlRect panel;
};

class CPseudo3dDialogBar final : public CDialogBarWithPipes {
public:
    static constexpr std::int32_t kTitleId = 170; // "Pseudo 3D"
    static constexpr std::int32_t kChannelLabelId = 166;
    static constexpr std::int32_t kPaletteLabelId = 167;
    static constexpr std::int32_t kProfileDistanceLabelId = 168;
    static constexpr std::int32_t kGridDistanceLabelId = 169;
    static constexpr std::int32_t kMinimumDistance = 1;
    static constexpr std::int32_t kMaximumDistance = 20;
    static constexpr int kModeStrip = 0;
    static constexpr int kPaletteStrip = 1;

    CPseudo3dDialogBar();

    std::int32_t TitleId() const override { return kTitleId; }
    bool FillStrips(const IBarResources& resources) override;
    ControlSize CalcLayout(int minWidth, int minHeight) override;
    void OnBarCommand(std::int32_t id) override;

    // Fills the list with the names of channels 0 ... n - 1 from the recording's colour table and
    // selects the stored channel. FALSE when the table or a name cannot be had (the list keeps
    // what was added) or the stored channel is not below n (no selection, the channel is kept).
    int SetChannelCount(std::int32_t count);
    // Stores the channel and selects it in the list (no selection when out of range).
    void SetChannel(std::int32_t channel);
    // The source channel; 0 while the stored one is not below the count (-1 with no channels).
    std::int32_t GetChannel() const;
    std::int32_t StoredChannel() const { return m_channel; }
    std::int32_t ChannelCount() const { return m_channelCount; }
    // The user picked list item `index`: it becomes the channel and the frame hears 1260.
    void OnChannelSelected(int index);
    // The same where the list's window tells the frame itself.
    void SelectChannelItem(int index);
    const std::vector<std::string>& ChannelNames() const { return m_names; }
    // The list's selection; -1 for none.
    int ListSelection() const { return m_listSelection; }

    int SelectMode(std::int32_t id);
    static bool IsModeButton(std::int32_t id);
    int SelectPalette(std::int32_t id);
    // The checked mode button; 0 for none.
    std::int32_t Mode() const;
    // Stored within 1 ... 20, as the distance field and slider show it.
    void SetDistance(std::int32_t distance);
    std::int32_t GetDistance() const { return m_distance; }
    // The variable the window binds to its field and slider.
    std::int32_t* DistanceVariable() { return &m_distance; }

    void SetControlSizes(const Pseudo3dBarSizes& sizes) { m_sizes = sizes; }
    const Pseudo3dBarLayout& ControlLayout() const { return m_controls; }

private:
    std::int32_t m_channel = 0;
    std::int32_t m_distance = kMinimumDistance;
    std::int32_t m_channelCount = 1;
    std::vector<std::string> m_names;
    int m_listSelection = -1;
    Pseudo3dBarSizes m_sizes;
    Pseudo3dBarLayout m_controls;
};

} // namespace ostra
