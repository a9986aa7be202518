// The channel colour control's model over the recording's colour table.
#include <data-server/panels/controls/channel_color_select_model.h>

#include <data-server/core/safe_string.h>
#include <data-server/display/channel_color_table.h>
#include <data-server/recording/image_container.h>

namespace ostra {

// Reads and writes channel colours, names and the mono switch in the recording's colour table. The
// table is fetched through the image pipe on each call and not kept, so callers must expect null
// and fall back to 0 or false.
CChannelColorTable* CChannelColorSelectModel::Table() {
    CChannelColorTable* table = nullptr;
    return m_containerPipe.GetChannelColorTable(table) ? table : nullptr;
}

std::uint32_t CChannelColorSelectModel::GetChannelColor(int channel) {
    CChannelColorTable* table = Table();
    return table ? table->GetChannelColor(channel) : 0;
}

int CChannelColorSelectModel::SetChannelColor(int channel, std::uint32_t color) {
    CChannelColorTable* table = Table();
    if (!table || !table->SetChannelColor(channel, color))
        return 0;
    // The table must accept the colour first; without a container the call still returns 1,
    // because the colour is stored.
    CImageContainer* container = nullptr;
    if (m_containerPipe.GetImageContainer(container) && container)
        container->ApplyChannelColors();
    return 1;
}

bool CChannelColorSelectModel::GetChannelName(std::string& name, int channel) {
    CChannelColorTable* table = Table();
    CSafeString text;
    if (!table || !table->GetChannelName(text, channel))
        return false;
    // Reached only on success, so a failed call leaves the caller's string unchanged.
    name = text.GetString();
    return true;
}

bool CChannelColorSelectModel::IsMono() {
    CChannelColorTable* table = Table();
    return table && table->IsMono();
}

void CChannelColorSelectModel::SetMono(bool mono) {
    if (CChannelColorTable* table = Table())
        table->SetMono(mono);
    // Called even when no table was reached or the switch kept its value.
    OnMonoChanged();
}

} // namespace ostra
