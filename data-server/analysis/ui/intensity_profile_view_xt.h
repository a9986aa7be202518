// CIntensityProfileViewXT: the x-t pane of the intensity profile display: the recording's x-t
// image (one row per time point) with the region as one overlay rectangle. A left press with the
// rectangle tool replaces the rectangle by a new one dragged from the point; every change of the
// rectangle is told to the display (command 1144), which hands it to the bar. After a finished
// rectangle the bar's selection tool is checked, so that the next press moves or sizes it.
//
// User-interface thread only.
#pragma once

#include <data-server/overlay/overlay_geometry.h>
#include <data-server/views/ui/recording_view_time_image_forms.h>

namespace ostra {

class CIntensityProfileDialogBar;
class CMultiPaneRecordingView;

class CIntensityProfileViewXT final : public CRecordingViewXT {
public:
    explicit CIntensityProfileViewXT(QWidget* parent);

    // The base, the x-t display kind with the overlay shown, the rectangle tool (checked on the
    // bar) and the overlay's mouse mode.
    void OnInitialUpdate() override;
    bool SelectTile(std::uint32_t index) override;
    // The tool the bar's buttons choose: selection 1, rectangle 10, none 0; then the overlay's
    // state and mouse mode 1.
    void ApplyTool();
    // Capture, the display told of a changed rectangle, the selection tool after a finished
    // one, and what changed drawn again.
    bool UpdateOverlayState() override;
    // After a change made from the display (not the mouse): what changed drawn again, the
    // mouse never taken.
    void RedrawOverlay();
    // The region onto the rectangle of the two knots (image coordinates): the drawn one's
    // corners moved, so that only what it covered and covers is drawn again; without one a new
    // rectangle in place of whatever the overlay held.
    void PlaceRegion(const OverlayPoint (&knots)[2]);
    // Into a recorded picture the pane's bitmap, stretched into the tile with its aspect kept;
    // elsewhere the x-t drawing.
    bool PrintTile(QPainter& painter, std::int32_t tile, const QPoint& origin, double scaleX,
                   double scaleY) override;

protected:
    void mousePressEvent(QMouseEvent* e) override;

private:
    CIntensityProfileDialogBar* Bar() const;
    // The display the pane lies in.
    CMultiPaneRecordingView* Display() const;
    void ApplyDisplayKind();
};

} // namespace ostra
