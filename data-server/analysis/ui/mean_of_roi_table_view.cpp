// The mean-of-ROIs display's table pane.
#include <data-server/analysis/ui/mean_of_roi_table_view.h>

#include <data-server/analysis/mean_of_roi_diagram.h>
#include <data-server/analysis/mean_of_roi_job.h>
#include <data-server/analysis/mean_of_roi_links.h>
#include <data-server/analysis/ui/mean_of_roi_view.h>
#include <data-server/views/view_document_links.h>

namespace ostra {

// Fills the table from the job's series, or without them while the job has no results. Rebuild
// parks the job and the time point limit in members, because RebuildTable takes neither and
// BuildColumns reads them from there.
CMeanOfRoiTableView::CMeanOfRoiTableView(QWidget* parent)
    : AnalysisTableView(CMeanOfRoiView::kWindowType, parent) {}

bool CMeanOfRoiTableView::Rebuild(CMeanOfRoiJob* job, bool quiet, std::int32_t timePoints) {
    m_job = job;
    m_timePoints = timePoints;
    const bool built = RebuildTable(quiet);
    // The pointer is borrowed for the build alone; clearing it keeps a later build from reaching a
    // job that has since been released.
    m_job = nullptr;
    return built;
}

bool CMeanOfRoiTableView::BuildColumns(CTableRenderer& table, bool quiet) {
    CMeanOfRoiJob* job = m_job;
    const bool results = job && job->HasResults();
    const std::optional<MeanOfRoiDocument> doc = ReadMeanOfRoiDocument(
        Links(), results ? std::optional<bool>(job->ResultIsArea()) : std::nullopt, m_timePoints);
    if (!doc || doc->times.empty())
        return false;
    if (!results)
        return AddMeanOfRoiColumns(table, *doc, nullptr, quiet);
    const MeanOfRoiSeriesSource series = MeanOfRoiJobSeries(*job);
    return AddMeanOfRoiColumns(table, *doc, &series, quiet);
}

} // namespace ostra
