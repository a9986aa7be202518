// The histogram's table pane.
#include <data-server/analysis/ui/histogram_table_view.h>

#include <data-server/analysis/histogram_links.h>
#include <data-server/analysis/histogram_source.h>
#include <data-server/analysis/histogram_table.h>
#include <data-server/core/error_report.h>
#include <data-server/display/render/image_painter.h>
#include <data-server/recording/recording_window_manager.h>

#include <utility>

namespace ostra {

// Holds the frequencies the histogram display hands over and turns them into table columns, one
// for each channel with a colour. SetHistograms stores the data with its slice position and marks
// it pending. BuildPending takes the mark, rebuilds the table and drops the data again. Showing,
// copying and saving go through BuildPending first, so a table that was hidden during the last
// hand-over is up to date before it is seen or its text is used. BuildColumns supplies the columns
// and counts a channel itself when no frequencies were given for it.
CHistogramTableView::CHistogramTableView(QWidget* parent)
    : AnalysisTableView(RecordingWindowType::kHistogram, parent) {}

bool CHistogramTableView::SetHistograms(ChannelBins bins, std::int32_t plane, std::int32_t time) {
    m_given = std::move(bins);
    m_plane = plane;
    m_time = time;
    m_pending = true;
    // A hidden table is built when it is shown: the histograms follow a scan without it.
    if (!isVisible())
        return true;
    const bool built = BuildPending();
    repaint();
    return built;
}

bool CHistogramTableView::BuildPending() {
    if (!m_pending)
        return true;
    // The mark goes before the rebuild, so a failed build is not repeated by the next show or
    // copy; only a new call of SetHistograms makes the table pending again.
    m_pending = false;
    const bool built = RebuildTable(true);
    // What was given is used once; the first update and later rebuilds count for themselves.
    m_given.clear();
    return built;
}

void CHistogramTableView::showEvent(QShowEvent* e) {
    AnalysisTableView::showEvent(e);
    (void)BuildPending();
}

void CHistogramTableView::CopyTable() {
    (void)BuildPending();
    CopyTableToClipboard(*this);
}

void CHistogramTableView::SaveTable() {
    (void)BuildPending();
    SaveAnalysisTable();
}

bool CHistogramTableView::BuildColumns(CTableRenderer& table, bool quiet) {
    CViewDocumentLinks& links = Links();
    if (!HistogramLinksReady(links)) {
        ReportError(QuietIf(quiet, kHistogramPaneUnbound));
        return false;
    }
    SetHistogramIndices(links, ResolveHistogramSlice(links, m_plane, m_time));
    const HistogramBinOptions options = HistogramBarOptions(links);
    const bool maskMode = HistogramMaskMode(links);
    const CDisplayFormat& format = links.Painter()->GetFormat();
    const std::int32_t channels = links.ImageInfo().GetChannels();
    std::vector<std::int32_t> shown;
    for (std::int32_t c = 0; c < channels; ++c)
        if (format.GetChannelValue(c) != 0)
            shown.push_back(c);
    if (shown.empty())
        shown.push_back(0);
    std::vector<HistogramTableChannel> columns;
    for (const std::int32_t c : shown) {
        HistogramTableChannel column;
        column.name = HistogramChannelName(links, c);
        const auto index = static_cast<std::size_t>(c);
        // An entry is absent when the display did not count the channel, and m_given is empty once
        // a build has used it, so the size is tested before the entry. A count that fails returns
        // before any column has reached the table.
        if (index < m_given.size() && m_given[index]) {
            column.bins = *m_given[index];
        } else if (!ComputeDisplayedHistogram(column.bins, *links.Painter(),
                                              *links.GetImageContainer(), c, options.step, maskMode,
                                              quiet)) {
            return false;
        }
        columns.push_back(std::move(column));
    }
    return AddHistogramColumns(table, columns, options.step, quiet);
}

} // namespace ostra
