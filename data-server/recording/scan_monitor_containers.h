// Where a scan monitor puts what it reads: the image containers of the scan's document, and
// the redraw notices posted to the UI thread.
#pragma once

#include <data-server/recording/scan_monitor.h>
#include <data-server/recording/scan_progress_notices.h>

namespace ostra {

class CImageContainer;

class CScanMonitorContainers final : public IScanMonitorTarget {
public:
    // `receiving` takes the scan's events: the secondary container of a scan of region means,
    // else the primary. Both containers are held by counted reference for the monitor's life.
    CScanMonitorContainers(CImageContainer& primary, CImageContainer* secondary, bool meanOfRois,
                           CScanProgressNotices notices);
    ~CScanMonitorContainers() override;
    CScanMonitorContainers(const CScanMonitorContainers&) = delete;
    CScanMonitorContainers& operator=(const CScanMonitorContainers&) = delete;

    void AddEvents(const platform::Variant& records, std::int32_t count) override;
    void MirrorMeanOfRoiEvents() override;
    void OnProgress() override;

private:
    CImageContainer* ReceivingContainer() const;

    CImageContainer* m_primary;
    CImageContainer* m_secondary; // may be null
    bool m_meanOfRois;
    CScanProgressNotices m_notices;
};

} // namespace ostra
