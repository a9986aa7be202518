// CTopographyPseudo3dView: the relief pane of the topography window (pane 0): the topography
// display image as a 2.5-D relief in the bar's "Profiles", "Grid", "Filled" or "Shaded" style,
// drawn by the 2.5-D view's renderer, tilted by hand as the flat pane is. The heights above the
// bar's base level spread over the relief's full height, in the display image's palette shifted
// by the level slider; the bar's profile position is marked on it. While "Roughn." or "Volume"
// is down the roughness and volume table takes the bottom of the pane (when the pane is more
// than 200 pixels high, leaving the relief at least 200). A right click opens the relief's
// menu. The topography window shows its bars; the pane shows none.
//
// Print and copy parts: 0 the relief (in a recorded picture, for "Filled" and "Profiles", the
// pane's bitmap stretched into the part), 1 the parameter table while it is shown.
//
// User-interface thread only.
#pragma once

#include <data-server/analysis/topography/topography_relief_rules.h>
#include <data-server/analysis/topography/ui/topography_tilt_control.h>
#include <data-server/analysis/ui/pseudo3d_view.h>

namespace ostra {

class CTopographyPseudo3dView final : public CPseudo3dView {
public:
    static constexpr std::int32_t kNaturalWidth = 500;
    static constexpr std::int32_t kNaturalHeight = 250;
    // The relief keeps this height below the parameter table.
    static constexpr std::int32_t kMinimumReliefHeight = 200;

    explicit CTopographyPseudo3dView(QWidget* parent);

    // A pane of the topography window, whose view sets the bars.
    std::optional<ViewKind> BarKind() const override { return std::nullopt; }
    // Plane 0 of the topography display image through the base level's ramp; false without one.
    bool GetReliefData(HeightMap& relief) override;
    // x and y over the image in metres, z over the heights above the base level.
    void AddRendererAxes(CPseudo3dRenderer& renderer) override;
    void LayoutControls(std::int32_t width, std::int32_t height) override;
    // The bar's relief style; the styles other than a relief leave the mode as it is.
    void TakeDisplayChoice(std::int32_t choice);
    QSize PreferredSize() override { return {kNaturalWidth, kNaturalHeight}; }
    void OnInitialUpdate() override;
    bool OnCommand(std::int32_t id, std::int32_t notification) override;

    // The three axes made anew for the image and the base level, then a redraw; false
    // (reported unless quiet) when they cannot be made.
    bool SetupAxes(bool quiet);
    // Takes the parameter table's room from the bottom of `rect` and gives it; empty while no
    // table is shown or the pane is too low.
    QRect SplitParameterArea(QRect& rect);
    QRect ParameterArea() const { return m_tableRect; }
    // The bar's profile position as the relief's column or row mark.
    void UpdateProfileMarks();
    // The display image's palette shifted by the level slider as the relief's colours.
    void UpdateColors();
    // The bar's relief scaling (1398 ... 1400).
    void UpdateScaling();
    TopographyReliefScaling Scaling() const { return m_scaling; }
    // The tilt bars in place of the relief's own scroll bars while "Manu Tilt" is down.
    void ShowTiltBars();
    // The angle readout while a tilt bar moves.
    CAnnotationWindow* TiltReadout() const { return m_tilt.Readout(); }
    QScrollBar* TiltBar(bool horizontal) const { return m_tilt.TiltBar(horizontal); }
    // "Copy parameters to clipboard".
    void CopyParameters();
    // The relief's context menu at a pane point; the chosen item runs.
    void ShowContextMenu(const QPoint& at);

    std::optional<ClipRect> GetBitmapTile(std::int32_t tile) override;
    std::optional<PrintTileInfo> GetPrintTile(std::int32_t tile, const ClipRect& page) override;
    bool PrintTile(QPainter& painter, std::int32_t tile, const QPoint& origin, double scaleX,
                   double scaleY) override;

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    // A left-button drag tilts the surface while "Manu Tilt" is down, else turns the relief; the
    // right button opens the menu.
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    CTopographyDialogBar* Bar() { return Links().Refs().topographyBar; }
    // The table's size on the screen; empty while none is shown or it cannot be computed.
    QSize ParameterTableSize();
    void DrawParameterArea(QPainter& painter);
    void RunMenuItem(std::int32_t id);

    QRect m_tableRect;
    TopographyReliefScaling m_scaling;
    CTopographyTiltControl m_tilt{*this, [this] { return Bar(); }};
};

} // namespace ostra
