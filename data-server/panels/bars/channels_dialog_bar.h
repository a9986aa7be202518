// CChannelsDialogBar: the "Channels" bar: it hosts the channel colour control, connected to the
// bar's image pipe (the recording's colour table) and channel-colours pipe (the predefined
// colours). A change in the control posts command 1231 to the frame; the view then copies the
// control's colours into its painter.
#pragma once

#include <data-server/panels/bars/dialog_bar_with_pipes.h>

#include <functional>

namespace ostra {

class CChannelColorSelectModel;

class CChannelsDialogBar final : public CDialogBarWithPipes {
public:
    static constexpr std::int32_t kTitleId = 115; // "Channels"
    static constexpr std::int32_t kChannelColorsChanged = 1231;

    std::int32_t TitleId() const override { return kTitleId; }
    // Title, then the control 4 pixels below it, stretched to the foot when the bar is taller.
    ControlSize CalcLayout(int minWidth, int minHeight) override;

    // The control (owned by whoever made it, usually the bar's window) is connected to the
    // bar's pipes here.
    void SetControl(CChannelColorSelectModel* control);
    CChannelColorSelectModel* Control() const { return m_control; }
    // The control changed a colour or the mono switch.
    void OnChannelColorsChanged() { PostCommand(kChannelColorsChanged); }
    // The channel's colour with each of red, green and blue times the factor, truncated toward
    // zero and kept within 0 ... 255; 0 without a control.
    std::uint32_t GetScaledChannelColor(double factor, int channel);

    // Measures the control's window again at every layout (its rows follow the channels).
    void SetControlMeasure(std::function<ControlSize()> measure) { m_measure = std::move(measure); }
    ControlRect ControlRectangle() const { return m_controlRect; }

private:
    CChannelColorSelectModel* m_control = nullptr;
    std::function<ControlSize()> m_measure;
    ControlRect m_controlRect;
};

} // namespace ostra
