// CMeanOfRoiViewXY: the image pane of the mean-of-ROIs display: the current plane and time point
// with the pixels outside the bar's thresholds of its threshold channel marked in the bar's two
// colours, and the regions of the image's region overlay, which the user draws, moves and deletes
// here with the bar's tools. Every change of the regions is told to the display (command 1261);
// after a finished region the bar's selection tool is checked, so that the next press moves or
// sizes a region.
//
// User-interface thread only.
#pragma once

#include <data-server/views/ui/recording_view_xy.h>

#include <cstdint>

namespace ostra {

class CMeanOfRoiDialogBar;

class CMeanOfRoiViewXY final : public CRecordingViewXY {
public:
    explicit CMeanOfRoiViewXY(QWidget* parent);

    // The xy view's first update, then the region kind with the overlay shown.
    void OnInitialUpdate() override;
    void RefreshDisplayState() override;
    bool SelectTile(std::uint32_t index) override;
    // Format word 0x20a1 for vertical sections, 0xa0 for other images; the overlay shown.
    void ApplyDisplayKind();
    // The tool the bar's buttons choose (selection 1, closed polyline 2, ellipse 8, free shape 4,
    // circle 9, rectangle 10, none 0), the overlay redrawn and mouse mode 1.
    void ApplyTool();
    // The bar's thresholds into every channel of the display format, and the picture rendered
    // again.
    void ApplyThresholds();
    // The bar's two threshold colours, and the picture rendered again.
    void ApplyThresholdColors();
    // Capture, the display told of a changed region, the selection tool after a finished one,
    // the bar's region list and what changed drawn again.
    bool UpdateOverlayState() override;

    bool DrawIntoDC(QPainter& painter, const QRect& rect) override;
    bool PrintTile(QPainter& painter, std::int32_t tile, const QPoint& origin, double scaleX,
                   double scaleY) override;

protected:
    void OnDraw(QPainter& painter) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    // A press, a drag or a captured gesture (a polygon's clicks) is under way.
    bool GestureRunning() const;
    CMeanOfRoiDialogBar* Bar() const;
    QWidget* Display() const;
    // The threshold classes of the bar's channel into the painter's work buffer, when the
    // painter's picture is no longer valid.
    void PrepareThresholdDisplay();

    // The regions changed during a gesture that has not ended yet.
    bool m_regionsChanged = false;
};

} // namespace ostra
