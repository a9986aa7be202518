// The mean-of-line display's table pane.
#include <data-server/analysis/ui/mean_of_line_table_view.h>

#include <data-server/analysis/mean_of_line_links.h>
#include <data-server/analysis/mean_of_line_worker.h>
#include <data-server/analysis/ui/mean_of_line_view.h>
#include <data-server/views/view_document_links.h>

namespace ostra {

// Fills the table from the job's series. BuildTable lends the job to BuildColumns through m_job
// while RebuildTable runs and then resets it, so the pane keeps no job pointer between builds.
CMeanOfLineTableView::CMeanOfLineTableView(QWidget* parent)
    : AnalysisTableView(CMeanOfLineView::kWindowType, parent) {}

bool CMeanOfLineTableView::BuildTable(CMeanOfLineWorker* job, bool quiet) {
    m_job = job;
    const bool built = RebuildTable(quiet);
    m_job = nullptr;
    return built;
}

bool CMeanOfLineTableView::BuildColumns(CTableRenderer& table, bool quiet) {
    if (!m_job)
        return false;
    m_job->Lock();
    const std::optional<MeanOfLineSeries> series = ReadMeanOfLineSeries(Links(), *m_job, -1);
    m_job->Unlock();
    // No series or no time points counts as a failed build, before any column is added.
    if (!series || series->times.empty())
        return false;
    return AddMeanOfLineColumns(table, *series, Links().ImageInfo().GetChannels() > 1, quiet);
}

} // namespace ostra
