// The scan monitor's findings into the document's containers.
#include <data-server/recording/scan_monitor_containers.h>

#include <data-server/display/time_stamps_and_events.h>
#include <data-server/recording/image_container.h>

namespace ostra {

// The flag is kept just when there is a secondary container, so the methods below can use that
// pointer without a check whenever the flag is set. The references taken here are given back in
// the destructor.
CScanMonitorContainers::CScanMonitorContainers(CImageContainer& primary, CImageContainer* secondary,
                                               bool meanOfRois, CScanProgressNotices notices)
    : m_primary(&primary), m_secondary(secondary), m_meanOfRois(meanOfRois && secondary),
      m_notices(std::move(notices)) {
    m_primary->AddRef();
    if (m_secondary)
        m_secondary->AddRef();
}

CScanMonitorContainers::~CScanMonitorContainers() {
    if (m_secondary)
        m_secondary->Release();
    m_primary->Release();
}

CImageContainer* CScanMonitorContainers::ReceivingContainer() const {
    return m_meanOfRois ? m_secondary : m_primary;
}

void CScanMonitorContainers::AddEvents(const platform::Variant& records, std::int32_t count) {
    (void)ReceivingContainer()->AddEventsFromRecords(records, count);
}

void CScanMonitorContainers::MirrorMeanOfRoiEvents() {
    // In other scans the events go straight to the primary, so there is nothing to copy.
    if (!m_meanOfRois)
        return;
    // A copy of the whole list each poll: appending would repeat every earlier event.
    (void)m_primary->GetTimeStamps().CopyRange(m_secondary->GetTimeStamps(), 0, -1, 1);
}

void CScanMonitorContainers::OnProgress() {
    // Posts to the UI queue and returns; while one progress notice is waiting, further ones are
    // merged into it.
    m_notices.PostProgress();
}

} // namespace ostra
