// CChannelsDialogBar: the "Channels" bar: it hosts the channel colour control, connected to the
// bar's image pipe (the recording's colour table) and channel-colours pipe (the predefined
// colours). A change in the control posts command 1231 to the frame; the view then copies the
// control's colours into its painter.
#pragma once

#include <data-server/panels/bars/dialog_bar_with_pipes.h>

namespace ostra {

class CChannelColorSelectModel;

class CChannelsDialogBar final : public CDialogBarWithPipes {
public:
    static constexpr std::int32_t kTitleId = 115; // "Channels"
    static constexpr std::int32_t kChannelColorsChanged = 1231;

    // The control (owned by whoever made it, usually the bar's window) is connected to the
    // bar's pipes here.
    void SetControl(CChannelColorSelectModel* control);
    CChannelColorSelectModel* Control() const { return m_control; }
    // The control changed a colour or the mono switch.
    void OnChannelColorsChanged() { PostCommand(kChannelColorsChanged); }
    // The channel's colour with each of red, green and blue times the factor, truncated and
    // reduced to its low 8 bits; 0 without a control.
    std::uint32_t GetScaledChannelColor(double factor, int channel);

private:
    CChannelColorSelectModel* m_control = nullptr;
};

} // namespace ostra
