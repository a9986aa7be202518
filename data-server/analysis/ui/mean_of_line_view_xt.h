// CMeanOfLineViewXT: the x-t pane of the mean-of-line display: the recording's x-t image (one
// row per time point) with the evaluated region as one overlay rectangle, and the pixels of the
// bar's threshold channel below or above its thresholds in the bar's two threshold colours
// (the painter's threshold-class mask, display kind 0xB0). A left press with the
// rectangle tool replaces the rectangle by a new one dragged from the point; every change of it
// is told to the display (command 1252). After a finished rectangle the bar's selection tool is
// checked, so that the next press moves or sizes it.
//
// User-interface thread only.
#pragma once

#include <data-server/views/ui/recording_view_time_image_forms.h>

namespace ostra {

class CMeanOfLineDialogBar;

class CMeanOfLineViewXT final : public CRecordingViewXT {
public:
    explicit CMeanOfLineViewXT(QWidget* parent);

    // The base, the x-t display kind with the overlay shown, the rectangle tool (checked on the
    // bar) and the overlay's mouse mode.
    void OnInitialUpdate() override;
    bool SelectTile(std::uint32_t index) override;
    // The tool the bar's buttons choose: selection 1, rectangle 10, none 0; then the overlay's
    // state and mouse mode 1.
    void ApplyTool();
    // The painter's threshold colours from the bar, and the image drawn again.
    void ApplyThresholdColors();
    // Capture, the display told of a changed rectangle, the selection tool after a finished
    // one, and what changed drawn again.
    bool UpdateOverlayState() override;
    // After a change made from the display: what changed drawn again, the mouse never taken.
    void RedrawOverlay();
    bool PrintTile(QPainter& painter, std::int32_t tile, const QPoint& origin, double scaleX,
                   double scaleY) override;
    bool DrawIntoDC(QPainter& painter, const QRect& rect) override;
    // Every channel's thresholds from the bar into the painter, and the class image of the
    // bar's threshold channel (255 below, 254 above, 0 inside) into the painter's mask buffer;
    // false (quietly) without bar, painter or image.
    bool PrepareThresholdMask();

protected:
    void OnDraw(QPainter& painter) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    CMeanOfLineDialogBar* Bar() const;
    QWidget* Display() const;
    void ApplyDisplayKind();
};

} // namespace ostra
