// The intensity profile display's table pane.
#include <data-server/analysis/ui/intensity_profile_table_view.h>

#include <data-server/analysis/ui/intensity_profile_diagram_view.h>
#include <data-server/recording/recording_window_manager.h>

namespace ostra {

CIntensityProfileTableView::CIntensityProfileTableView(QWidget* parent)
    : AnalysisTableView(RecordingWindowType::kIntensityProfile, parent) {}

bool CIntensityProfileTableView::BuildTable(const std::optional<IntensityProfileSeries>& series,
                                            bool quiet) {
    m_given = &series;
    const bool built = RebuildTable(quiet);
    m_given = nullptr;
    return built;
}

bool CIntensityProfileTableView::BuildColumns(CTableRenderer& table, bool quiet) {
    if (m_given)
        return *m_given && AddIntensityProfileColumns(table, **m_given, quiet);
    const std::optional<IntensityProfileSeries> series = BarIntensityProfile(Links(), quiet);
    return series && AddIntensityProfileColumns(table, *series, quiet);
}

} // namespace ostra
