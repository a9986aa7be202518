// The channels bar and its colour control.
#include <data-server/panels/bars/channels_dialog_bar.h>

#include <data-server/panels/controls/channel_color_select_model.h>

namespace ostra {

void CChannelsDialogBar::SetControl(CChannelColorSelectModel* control) {
    m_control = control;
    if (!control)
        return;
    control->ContainerPipe().SetPeer(&ImagePipe());
    control->ColorListPipe().SetPeer(&ChannelColorPipe());
}

std::uint32_t CChannelsDialogBar::GetScaledChannelColor(double factor, int channel) {
    if (!m_control)
        return 0;
    const std::uint32_t color = m_control->GetChannelColor(channel);
    const auto scaled = [factor](std::uint32_t part) {
        return static_cast<std::uint32_t>(static_cast<std::int64_t>(part * factor)) & 0xFF;
    };
    return scaled(color & 0xFF) | scaled((color >> 8) & 0xFF) << 8 |
           scaled((color >> 16) & 0xFF) << 16;
}

} // namespace ostra
