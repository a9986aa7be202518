// CMeanOfLineTableView: the table pane of the mean-of-line display: the time of every time point
// of the job's result and one column per shown channel, the mean or the length over threshold;
// "Copy Table" and "Save Table" as every analysis table has them. Empty until the first result;
// never printed nor copied as a picture.
//
// User-interface thread only; a rebuild holds the document lock and the job's lock.
#pragma once

#include <data-server/analysis/ui/analysis_table_view.h>

namespace ostra {

class CMeanOfLineWorker;

class CMeanOfLineTableView final : public AnalysisTableView {
public:
    explicit CMeanOfLineTableView(QWidget* parent);

    // The table anew from the job's result; false without a job or result.
    bool BuildTable(CMeanOfLineWorker* job, bool quiet);
    void Rebuild(CMeanOfLineWorker* job) {
        (void)BuildTable(job, true);
        update();
    }

protected:
    bool BuildColumns(CTableRenderer& table, bool quiet) override;

private:
    CMeanOfLineWorker* m_job = nullptr; // during a build only
};

} // namespace ostra
