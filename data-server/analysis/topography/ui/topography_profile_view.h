// CTopographyProfileView: the topography display's height profile pane, the heights along the
// profile line as a curve of height against distance, with the profile's roughness values as a
// text line below the diagram while the bar's Roughn. button is down. In the three-D display the
// curve is shifted down by the z threshold and the height axis ends at (255 - T) levels.
//
// The roughness values belong to the current diagram and are recomputed by every build; the
// footer line follows the button at every paint, copy and print, so switching it needs only a
// repaint.
//
// User-interface thread only.
#pragma once

#include <data-server/analysis/topography/topography_roughness.h>
#include <data-server/analysis/topography/ui/topography_diagram_view.h>

namespace ostra {

class CTopographyProfileView final : public CTopographyDiagramView {
public:
    explicit CTopographyProfileView(QWidget* parent);

    bool BuildDiagram(bool resetZoom, bool resetMarkers) override;
    // A new diagram with full ranges, markers kept (the z threshold changed), then a repaint.
    void ResetDiagram();
    // Replaces the diagram's footer by the roughness line when the Roughn. button is down;
    // false without a diagram or bar.
    bool BuildRoughnessFooter();
    // The profile's roughness values in metres, all 0 until a build succeeds.
    const ProfileRoughness& Roughness() const { return m_roughness; }

protected:
    void PrepareForDrawing() override { (void)BuildRoughnessFooter(); }
    // "TopoDiagramPrintProperties" with the scaling, marker and overlay font enlargements.
    std::unique_ptr<CPrintProperties> LoadPrintProperties() const override;

private:
    ProfileRoughness m_roughness;
};

} // namespace ostra
