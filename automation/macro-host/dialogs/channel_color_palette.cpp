// The channel-colour palette over the data server's table.
#include <automation/macro-host/dialogs/channel_color_palette.h>

#include <data-server/interface/ole_predefined_channel_colors_interface.h>

#include <platform/automation/dispatch_client.h>

#include <algorithm>

namespace kyr7vba {

namespace {
using T = ostra::IOlePredefinedChannelColors;

// One colour dialog of the data server at a time in the whole process.
bool g_defining = false;
} // namespace

bool CChannelColorPalette::Bind(platform::ComPtr<platform::IDispatch> table) {
    m_table = std::move(table);
    return IsBound();
}

void CChannelColorPalette::Refresh() {
    m_count = 0;
    if (m_table)
        m_count = std::max(platform::call<T::Count>(m_table).valueOr(0), 0);
    for (int i = 0; i < kPaletteButtonCount; ++i) {
        PaletteButton& button = m_buttons[std::size_t(i)];
        button = PaletteButton{};
        if (i >= m_count)
            continue;
        const auto value =
            static_cast<std::uint32_t>(platform::call<T::Value>(m_table, i).valueOr(0));
        button.enabled = true;
        button.drawColor = value == 0 ? kPaletteGrey : value;
    }
}

std::optional<std::int32_t> CChannelColorPalette::Choose(int index) const {
    if (index < 0 || index >= kPaletteButtonCount || !m_buttons[std::size_t(index)].enabled)
        return std::nullopt;
    auto value = platform::call<T::Value>(m_table, index);
    if (!value)
        return std::nullopt;
    return *value;
}

bool CChannelColorPalette::Define() {
    if (g_defining || !m_table)
        return false;
    g_defining = true;
    struct Clear {
        ~Clear() { g_defining = false; }
    } clear;
    (void)platform::call<T::ColorDialogBox>(m_table);
    Refresh();
    return true;
}

PalettePosition CChannelColorPalette::KeepOnScreen(PalettePosition requested, std::int32_t width,
                                                   std::int32_t height, std::int32_t screenWidth,
                                                   std::int32_t screenHeight) {
    PalettePosition at = requested;
    if (std::int64_t{at.x} + width > screenWidth)
        at.x = screenWidth - width;
    if (std::int64_t{at.y} + height > screenHeight)
        at.y = screenHeight - height;
    return at;
}

} // namespace kyr7vba
