// The line-scan display's table pane.
#include <data-server/analysis/ui/linescan_table_view.h>

#include <data-server/analysis/histogram_links.h>
#include <data-server/analysis/linescan_diagram.h>
#include <data-server/analysis/linescan_links.h>
#include <data-server/analysis/profile_links.h>
#include <data-server/analysis/ui/linescan_diagram_view.h>
#include <data-server/core/error_report.h>
#include <data-server/core/worker_thread.h>
#include <data-server/recording/scan_progress_snapshot.h>

namespace ostra {

// Fills table columns from the samples of one scanned line and refills them while a scan runs.
// BuildColumns reads the line at the slice bar's time point; UpdateColumns puts another line into
// columns that exist, at the time point the follower names. Both leave the index in m_time, which
// is the line read once more when the scan ends.
CLinescanTableView::CLinescanTableView(QWidget* parent)
    : AnalysisTableView(CLinescanDiagramView::kWindowType, parent) {}

bool CLinescanTableView::BuildTable(bool quiet) {
    const bool built = RebuildTable(quiet);
    update();
    return built;
}

bool CLinescanTableView::BuildColumns(CTableRenderer& table, bool quiet) {
    CViewDocumentLinks& links = Links();
    // Tested before anything is added, so a pane without its image or channels bar leaves the
    // table passed in untouched.
    if (!links.GetImageContainer() || !links.Refs().channelsBar) {
        ReportError(QuietIf(quiet, kProfilePaneUnbound));
        return false;
    }
    const LinescanImage image = ReadLinescanImage(links);
    m_time = ClampLinescanTime(image, SliceBarPosition(links).time);
    const ShownLines lines = ReadShownLines(links, m_time);
    // The columns are added before completeness is tested, so after a failed read the table still
    // holds the channels that could be read, though the result is false.
    return AddLinescanColumns(table, lines.curves, image.samples, image.vx, quiet) &&
           lines.complete;
}

bool CLinescanTableView::UpdateColumns(std::int32_t time) {
    CTableRenderer* table = Table();
    if (!table)
        return false;
    m_time = time;
    const ShownLines lines = ReadShownLines(Links(), time);
    // Here completeness is tested first: a partly read line changes no column, and the table goes
    // on showing the former samples.
    return lines.complete && RefillLinescanColumns(*table, lines.curves);
}

void CLinescanTableView::OnScanProgress(const void* scanJob) {
    if (!CheckThread() || !FollowsScans())
        return;
    AnalysisTableView::OnScanProgress(scanJob);
    LockDocument();
    std::optional<std::int32_t> at;
    if (!scanJob) {
        m_follow.OnEnd();
        // The end of a scan reports no time point, so the last one is used again to pick up
        // samples that came after the last report.
        at = m_time;
    } else if (const ScanProgressSnapshot progress =
                   ReadScanProgress(static_cast<const CSharedObjectThread*>(scanJob));
               progress.kind != 0) {
        at = m_follow.OnReport(progress.pass, static_cast<std::int32_t>(progress.time));
    }
    if (at && UpdateColumns(*at))
        update();
    UnlockDocument();
}

} // namespace ostra
