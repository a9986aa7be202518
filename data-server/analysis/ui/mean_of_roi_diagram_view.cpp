// The mean-of-ROIs display's diagram panes.
#include <data-server/analysis/ui/mean_of_roi_diagram_view.h>

#include <data-server/analysis/mean_of_roi_diagram.h>
#include <data-server/analysis/mean_of_roi_job.h>
#include <data-server/analysis/mean_of_roi_links.h>
#include <data-server/analysis/ui/mean_of_roi_view.h>
#include <data-server/printing/chart/diagram_with_text.h>
#include <data-server/printing/chart/ui/diagram_pane.h>
#include <data-server/views/view_document_links.h>

namespace ostra {

// Rebuilds one pane's chart and legend from the job's series under the document lock. Whatever
// prevents a build, such as no job, no time points or nothing selected, clears the chart and
// leaves an empty legend, so no curve of an earlier result stays on show. The pane index chooses
// which channel or region the pane stands for and has to be set before the first rebuild.
CMeanOfRoiDiagramView::CMeanOfRoiDiagramView(QWidget* parent)
    : CMeanOfRoiChartView(CMeanOfRoiView::kWindowType, parent) {}

bool CMeanOfRoiDiagramView::Rebuild(CMeanOfRoiJob* job, bool quiet, std::int32_t timePoints) {
    CDiagramWithText& diagram = DiagramWindow().Diagram();
    CViewDocumentLinks& links = Links();
    LockDocument();
    const std::optional<MeanOfRoiDocument> doc =
        job ? ReadMeanOfRoiDocument(links,
                                    job->HasResults() ? std::optional<bool>(job->ResultIsArea())
                                                      : std::nullopt,
                                    timePoints)
            : std::nullopt;
    // Only the arrangement with one pane per region checks the pane's own region; in the others a
    // disabled region merely drops out of the curves.
    const bool usable = doc && !doc->times.empty() && !doc->selection.enabledRegions.empty() &&
                        !doc->selection.shownChannels.empty() &&
                        !(doc->selection.layout == MeanOfRoiArrangement::PerRegion &&
                          !MeanOfRoiDiagramVisible(doc->selection, m_index));
    bool built = false;
    std::vector<MeanOfRoiLegendEntry> legend;
    if (usable) {
        const MeanOfRoiSeriesSource series = MeanOfRoiJobSeries(*job);
        built =
            BuildMeanOfRoiDiagram(diagram, *doc, m_index, series, links.GetImageContainer(), quiet);
        if (built)
            legend = MeanOfRoiLegend(doc->selection, m_index, doc->channelNames);
    } else {
        diagram.Clear();
    }
    UnlockDocument();
    // Set on failure too, with an empty list, so that the old names vanish together with their
    // curves.
    SetLegend(std::move(legend));
    // The legend is the pane's own: the base's channel legend stays empty.
    SetBuilt(built, {}, 1);
    PlaceDiagramWindow();
    DiagramWindow().RedrawAll();
    return built;
}

} // namespace ostra
