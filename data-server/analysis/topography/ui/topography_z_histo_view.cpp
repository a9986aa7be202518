// The height histogram pane.
#include <data-server/analysis/topography/ui/topography_z_histo_view.h>

#include <data-server/analysis/topography/topography_roughness.h>
#include <data-server/panels/bars/topography_dialog_bar.h>
#include <data-server/printing/chart/diagram_with_text.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/recording_window_manager.h>

namespace ostra {

// Builds the height histogram chart from the topography display image and works out the two shape
// values shown with it. Nothing is kept between calls: the chart and both parameter outputs start
// again from the current display image, and the parameters also read the bar. A missing image, bar
// or result gives a null diagram or nullopt.
CTopographyZHistoView::CTopographyZHistoView(QWidget* parent)
    : CTopographyParameterLineView(RecordingWindowType::kTopography, parent) {}

// Each step runs only if the one before gave a result. InstallDiagram is called in any case, with
// a null diagram when the chain breaks. The second flag has no effect here.
bool CTopographyZHistoView::BuildDiagram(bool resetZoom, bool) {
    CImageContainer* image = DisplayImage();
    const std::optional<std::vector<std::int32_t>> bins =
        image ? DisplayHistogram(*image) : std::nullopt;
    // Bins exist only when the image does, so reading the image here needs no check of its own.
    const std::optional<MergedHistogram> merged =
        bins ? MergeHeightHistogram(*bins, image->m_heightsPerPlane) : std::nullopt;
    return InstallDiagram(merged ? MakeZHistogramDiagram(*merged, image->GetVoxelSizeZ()) : nullptr,
                          resetZoom);
}

std::optional<CTopographyZHistoView::Shape> CTopographyZHistoView::shape() {
    const CTopographyDialogBar* bar = Bar();
    CImageContainer* image = DisplayImage();
    TopographyRoughness r;
    // The order matters: the bar is read for the fill level only after both null checks, and r is
    // used only after the computation succeeds.
    if (bar == nullptr || image == nullptr ||
        !ComputeHeightRoughness(image, 0, FillLevelIndex(bar->ZThreshold(), bar->FillLevel()), r))
        return std::nullopt;
    return Shape{r.Rsk, r.Rku};
}

std::optional<std::vector<ParameterCell>> CTopographyZHistoView::ParameterCells() {
    const std::optional<Shape> s = shape();
    if (!s)
        return std::nullopt;
    return ZHistogramParameterCells(s->rsk, s->rku);
}

std::optional<std::string> CTopographyZHistoView::ParameterText() {
    const std::optional<Shape> s = shape();
    if (!s)
        return std::nullopt;
    return ZHistogramParameterText(s->rsk, s->rku);
}

} // namespace ostra
