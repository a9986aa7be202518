// CTopographyPseudo3dView: the relief pane of the topography window (pane 0): the topography
// display image as a 2.5-D relief in the bar's "Profiles", "Grid", "Filled" or "Shaded" style,
// drawn by the 2.5-D view's renderer, tilted by hand as the flat pane is. The topography window
// shows its bars; the pane shows none.
//
// User-interface thread only.
#pragma once

#include <data-server/analysis/topography/ui/topography_tilt_control.h>
#include <data-server/analysis/ui/pseudo3d_view.h>

namespace ostra {

class CTopographyPseudo3dView final : public CPseudo3dView {
public:
    static constexpr int kNaturalWidth = 500;
    static constexpr int kNaturalHeight = 250;

    explicit CTopographyPseudo3dView(QWidget* parent);

    void ShowDisplayBars() override {}
    void HideDisplayBars() override {}
    // Plane 0 of the topography display image; false without one.
    bool GetReliefData(HeightMap& relief) override;
    // The bar's relief style; the styles other than a relief leave the mode as it is.
    void TakeDisplayChoice(std::int32_t choice);
    QSize PreferredSize() override { return {kNaturalWidth, kNaturalHeight}; }
    void OnInitialUpdate() override;
    // The tilt bars in place of the relief's own scroll bars while "Manu Tilt" is down.
    void ShowTiltBars();
    QScrollBar* TiltBar(bool horizontal) const { return m_tilt.TiltBar(horizontal); }

protected:
    void resizeEvent(QResizeEvent* e) override;
    // A left-button drag tilts the surface while "Manu Tilt" is down, else turns the relief.
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    CTopographyTiltControl m_tilt{*this, [this] { return Links().Refs().topographyBar; }};
};

} // namespace ostra
