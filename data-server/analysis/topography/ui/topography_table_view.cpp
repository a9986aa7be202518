// The topography display's profile table pane.
#include <data-server/analysis/topography/ui/topography_table_view.h>

#include <data-server/analysis/topography/topography_images.h>
#include <data-server/analysis/topography/topography_profile_table.h>
#include <data-server/recording/recording_window_manager.h>

namespace ostra {

CTopographyTableView::CTopographyTableView(QWidget* parent)
    : AnalysisTableView(RecordingWindowType::kTopography, parent) {}

// BuildColumns reads m_line, so the line is stored before the rebuild; the other order would
// tabulate the previous line.
void CTopographyTableView::SetProfileLine(double x1, double y1, double x2, double y2) {
    m_line = {x1, y1, x2, y2};
    (void)RebuildTable(true);
    // repaint paints before it returns, so the table keeps up with a line being moved;
    // RefreshTable's update only queues the paint.
    repaint();
}

void CTopographyTableView::RefreshTable() {
    (void)RebuildTable(true);
    update();
}

QRect CTopographyTableView::GetTableSize() {
    QRect extent;
    if (Table() != nullptr && Table()->GetExtent(extent, true))
        return extent;
    return QRect(0, 0, 300, 80);
}

// An empty profile ends the build with false before it is dereferenced, and no columns are added.
bool CTopographyTableView::BuildColumns(CTableRenderer& table, bool quiet) {
    CImageContainer* image = GetTopographyDisplayImage(Links().Objects(), false);
    const std::optional<TopographyProfile> profile = ExtractProfileTable(image, m_line);
    return profile && AddProfileTableColumns(table, *profile, quiet);
}

} // namespace ostra
