// The tp pane.
#include <data-server/analysis/topography/ui/topography_curve_of_tp_view.h>

#include <data-server/analysis/topography/topography_diagrams.h>
#include <data-server/panels/bars/topography_dialog_bar.h>
#include <data-server/printing/chart/diagram_with_text.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/recording_window_manager.h>

namespace ostra {

// Turns the topography display image into its histogram, the histogram into a bearing-ratio curve
// and the curve into the pane's diagram, then sets the bar's fill level on it.
CTopographyCurveOfTpView::CTopographyCurveOfTpView(QWidget* parent)
    : CTopographyDiagramView(RecordingWindowType::kTopography, parent) {}

bool CTopographyCurveOfTpView::BuildDiagram(bool resetZoom, bool) {
    CImageContainer* image = DisplayImage();
    const std::optional<std::vector<std::int32_t>> bins =
        image ? DisplayHistogram(*image) : std::nullopt;
    const std::optional<std::vector<double>> tp = bins ? BearingRatioCurve(*bins) : std::nullopt;
    if (!InstallDiagram(tp ? MakeCurveOfTpDiagram(*tp, image->GetVoxelSizeZ()) : nullptr,
                        resetZoom))
        return false;
    // The marker belongs to the diagram object, so it is set again after each rebuild.
    ShowFillLevelMarker();
    return true;
}

void CTopographyCurveOfTpView::ShowFillLevelMarker() {
    const CTopographyDialogBar* bar = Bar();
    if (bar == nullptr || Diagram() == nullptr)
        return;
    // The qualification is required: inside the class, the member of the same name hides the free
    // function.
    ostra::ShowFillLevelMarker(*Diagram(), FillLevelIndex(bar->ZThreshold(), bar->FillLevel()));
}

} // namespace ostra
