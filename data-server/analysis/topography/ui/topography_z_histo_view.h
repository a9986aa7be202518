// CTopographyZHistoView: the height histogram of the topography display image, one red bar per
// plane step of the source stack, with the Rsk and Rku of the surface at the bar's fill level in
// the parameter line below.
#pragma once

#include <data-server/analysis/topography/ui/topography_parameter_line_view.h>

namespace ostra {

class CTopographyZHistoView final : public CTopographyParameterLineView {
public:
    explicit CTopographyZHistoView(QWidget* parent);

    bool BuildDiagram(bool resetZoom, bool resetMarkers) override;
    std::optional<std::vector<ParameterCell>> ParameterCells() override;
    std::optional<std::string> ParameterText() override;

private:
    struct Shape {
        double rsk = 0, rku = 0;
    };
    std::optional<Shape> shape();
};

} // namespace ostra
