// CMeanOfRoiTableView: the table pane of the mean-of-ROIs display: the time of every time point
// and one column per shown channel and enabled region, the mean or the area over threshold;
// "Copy Table" and "Save Table" as every analysis table has them. Only the Time column until the
// first results; never printed nor copied as a picture.
//
// User-interface thread only; a rebuild holds the document lock, the series are copies taken
// under the job's lock.
#pragma once

#include <data-server/analysis/ui/analysis_table_view.h>

namespace ostra {

class CMeanOfRoiJob;

class CMeanOfRoiTableView final : public AnalysisTableView {
public:
    explicit CMeanOfRoiTableView(QWidget* parent);

    // The table anew: the Time column, with a job also its series; false without the bar, the
    // channels bar, the image, its regions or the stack times.
    // `timePoints` >= 0: the time points a running scan has completed.
    bool Rebuild(CMeanOfRoiJob* job, bool quiet, std::int32_t timePoints = -1);
    void Refresh(CMeanOfRoiJob* job, std::int32_t timePoints = -1) {
        (void)Rebuild(job, true, timePoints);
        update();
    }

protected:
    bool BuildColumns(CTableRenderer& table, bool quiet) override;

private:
    CMeanOfRoiJob* m_job = nullptr; // during a build only
    std::int32_t m_timePoints = -1;
};

} // namespace ostra
