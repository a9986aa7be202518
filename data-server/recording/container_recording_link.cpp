// An image container's acquisition parameters as a recording object.
#include <data-server/recording/container_recording_link.h>

namespace ostra {

std::vector<std::string> CContainerRecordingLink::GetTriggerNames(std::int32_t trigger) const {
    std::vector<std::string> names;
    std::string text;
    // The hardware numbers trigger inputs from 1; the markers name them "Trigger1" ...
    for (std::int32_t n = 0; m_recording->GetMarkerDescriptionForTrigger(n, trigger - 1, text); ++n)
        names.push_back(text);
    return names;
}

bool CContainerRecordingLink::SetChannelColor(std::int32_t channel, std::uint32_t color) {
    return m_recording->SetDataChannelColor(channel, static_cast<std::int32_t>(color));
}

std::string CContainerRecordingLink::GetScanMode() const {
    CTreeLock lock(m_recording->GetTreeLockTarget());
    return std::string(m_recording->m_scanMode.View());
}

COleRecording* RecordingOf(const IContainerRecording* parameters) {
    const auto* link = dynamic_cast<const CContainerRecordingLink*>(parameters);
    return link ? link->Recording() : nullptr;
}

} // namespace ostra
