// The channels bar, its colour control and its layout.
#include <data-server/panels/bars/channels_dialog_bar.h>

#include <data-server/panels/controls/channel_color_select_model.h>

#include <algorithm>
#include <cmath>

namespace ostra {

namespace {
constexpr int kChannelsMargin = 4;
} // namespace

// Both of the control's pipes are given the bar's own pipes as peers, so the control reaches its
// data through the bar.
void CChannelsDialogBar::SetControl(CChannelColorSelectModel* control) {
    m_control = control;
    if (!control)
        return;
    control->ContainerPipe().SetPeer(&ImagePipe());
    control->ColorListPipe().SetPeer(&ChannelColorPipe());
}

// Each of the three low bytes is scaled alone and put back in its place, so no part carries into
// the next; the top byte of the result is 0. Factor 0.5 turns 0x00FF8040 into 0x007F4020, as 255
// gives 127.5, truncated to 127.
std::uint32_t CChannelsDialogBar::GetScaledChannelColor(double factor, int channel) {
    if (!m_control)
        return 0;
    const std::uint32_t color = m_control->GetChannelColor(channel);
    const auto scaled = [factor](std::uint32_t part) {
        const double value = std::trunc(double(part) * factor);
        // A factor above 1 saturates; NaN reads as dark.
        return value > 0 ? std::uint32_t(std::min(value, 255.0)) : 0U;
    };
    return scaled(color & 0xFF) | scaled((color >> 8) & 0xFF) << 8 |
           scaled((color >> 16) & 0xFF) << 16;
}

// Until a measure function is set, the control counts as 0 by 0 and the title alone decides the
// column.
ControlSize CChannelsDialogBar::CalcLayout(int minWidth, int minHeight) {
    const ControlSize control = m_measure ? m_measure() : ControlSize{};
    const ControlSize title = MeasuredTitleSize();
    const int w = std::max(control.width, title.width);
    const int width = std::max(minWidth, w + 2 * kChannelsMargin);
    const ControlRect titleRect =
        ControlRect::FromSize({(width - w) / 2, kChannelsMargin}, {w, title.height});
    m_controlRect = ControlRect::FromSize(
        {(width - control.width) / 2, titleRect.bottom + kChannelsMargin}, control);
    int height = m_controlRect.bottom + kChannelsMargin;
    // Only the control's bottom edge moves; its top and width stay. With a height of 120 and a
    // minHeight of 200 the control ends at 196, leaving the margin below it.
    if (minHeight >= height) {
        m_controlRect.bottom = minHeight - kChannelsMargin;
        height = minHeight;
    }
    StoreLayout({{width, height}, titleRect, {}});
    return {width, height};
}

} // namespace ostra
