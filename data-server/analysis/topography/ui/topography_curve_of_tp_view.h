// CTopographyCurveOfTpView: the bearing-ratio curve of the topography display image, the share of
// surface points at or above each height, with the bar's fill level as its left marker line.
#pragma once

#include <data-server/analysis/topography/ui/topography_diagram_view.h>

namespace ostra {

class CTopographyCurveOfTpView final : public CTopographyDiagramView {
public:
    explicit CTopographyCurveOfTpView(QWidget* parent);

    bool BuildDiagram(bool resetZoom, bool resetMarkers) override;
    // The fill-level marker at the bar's fill level index, hidden at index 0; nothing without a
    // bar or a diagram.
    void ShowFillLevelMarker();
};

} // namespace ostra
