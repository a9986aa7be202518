// CLinescanTableView: the table pane of the line-scan display: one row per sample of the line
// shown, with its pixel index, its position in micrometres and the intensity of every shown
// channel. Hidden until the bar's Show Table; a scan's progress refills the intensity columns from
// the newest line.
//
// User-interface thread only; a build and a refill hold the document lock.
#pragma once

#include <data-server/analysis/linescan_scan_follow.h>
#include <data-server/analysis/ui/analysis_table_view.h>

namespace ostra {

class CLinescanTableView final : public AnalysisTableView {
public:
    explicit CLinescanTableView(QWidget* parent);

    // The table anew from the line of the slice bar's time point.
    bool BuildTable(bool quiet);
    void OnScanProgress(const void* scanJob) override;
    // The intensity columns refilled at `time`; false when a shown channel has no column.
    bool UpdateColumns(std::int32_t time);
    std::int32_t TimeIndex() const { return m_time; }

protected:
    bool BuildColumns(CTableRenderer& table, bool quiet) override;

private:
    std::int32_t m_time = 0;
    CLinescanScanFollower m_follow;
};

} // namespace ostra
