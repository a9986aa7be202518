// CTopographyGradientHistoView: the histogram of the topography display image's gradient, green
// bars over 0 .. 255 dz / sqrt(dx² + dy²), with Rdq (Rq of the gradient over that step) in the
// parameter line. The gradient image is computed once and kept until a new height map.
#pragma once

#include <data-server/analysis/topography/ui/topography_parameter_line_view.h>

namespace ostra {

class CTopographyGradientHistoView final : public CTopographyParameterLineView {
public:
    explicit CTopographyGradientHistoView(QWidget* parent);
    ~CTopographyGradientHistoView() override;

    bool BuildDiagram(bool resetZoom, bool resetMarkers) override;
    std::optional<std::vector<ParameterCell>> ParameterCells() override;
    std::optional<std::string> ParameterText() override;

    // The gradient of the display image, computed when there is none or `force`; null when the
    // display image is missing or empty or the gradient cannot be made.
    CImageContainer* GetGradientImage(bool force);
    // After a new height map: the gradient image and the diagram go.
    void ReleaseGradientImage();
    // Only the diagram goes; the next paint builds it from the gradient image kept.
    void DiscardDiagram();

private:
    std::optional<double> rdq();

    CImageContainer* m_gradient = nullptr; // one reference, this pane's
};

} // namespace ostra
