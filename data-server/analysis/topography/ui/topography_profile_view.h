// CTopographyProfileView: the topography display's height profile pane, the heights along the
// profile line as a curve of height against distance, with the profile's roughness values as a
// text line below the diagram while the bar's Roughn. button is down. In the three-D display the
// curve is shifted down by the z threshold and the height axis ends at (255 - T) levels.
//
// While the bar's Measure button is down the pane is a small measuring tool: a strip of fifteen
// buttons stands at its right edge, and its radio group decides what the mouse does: zoom the
// diagram (Diagram Zoom), drag the left of two marker lines whose distances and heights a table
// above the diagram lists (Marker 1), or draw lines, rectangles, polylines, free shapes,
// ellipses and circles with the measurement overlay of the document's image. The overlay is
// mapped onto the plot in nanometres, so its measurement texts read real lengths along and
// across the profile. Outside measure mode the strip is hidden and the pane ignores the mouse.
//
// The roughness values belong to the current diagram and are recomputed by every build; the
// footer line follows the button at every paint, copy and print, so switching it needs only a
// repaint. The overlay's elements stay with the image when measure mode ends.
//
// User-interface thread only.
#pragma once

#include <data-server/analysis/topography/topography_roughness.h>
#include <data-server/analysis/topography/ui/topography_diagram_view.h>
#include <data-server/ui/binding_host.h>

#include <optional>

class QResizeEvent;

namespace ostra {

class CKyrToolbarControl;
class CVectorOverlayModel;

class CTopographyProfileView final : public CTopographyDiagramView, public CommandReceiver {
public:
    explicit CTopographyProfileView(QWidget* parent);
    ~CTopographyProfileView() override;

    // The normal view creation, then the measuring strip, hidden, with its popups at the stored
    // line width and colour; false when any of it fails.
    bool Create(IRecordingViewOwner* owner) override;

    bool BuildDiagram(bool resetZoom, bool resetMarkers) override;
    // A new diagram with full ranges, markers kept (the z threshold changed), then a repaint.
    void ResetDiagram();
    // Replaces the diagram's footer by the roughness line when the Roughn. button is down;
    // false without a diagram or bar.
    bool BuildRoughnessFooter();
    // The profile's roughness values in metres, all 0 until a build succeeds.
    const ProfileRoughness& Roughness() const { return m_roughness; }

    // ---- measuring ----
    // The bar's Measure button changed: down shows the strip with zoom chosen; up hides it,
    // chooses zoom and stops the overlay's drawing.
    void OnMeasureModeChanged();
    // The Marker 1 button is down.
    bool AreMarkersShown() const override;
    // The marker table above the diagram: 3 rows of Distance and z at both markers and their
    // difference. `fontScale` < 0 on the screen, else the print enlargement.
    bool DrawHeader(QPainter& painter, QRect& rect, bool measureOnly, double fontScale,
                    bool quiet) override;
    struct MarkerPositions {
        bool shown = false;
        double left = 0.0, right = 0.0; // X at the markers, metres
    };
    // Builds the diagram when needed; none without a diagram or its X data.
    std::optional<MarkerPositions> GetMarkerPositions();
    // Places the strip at the pane's right edge: 5 x 3, 8 x 2 or 15 x 1 as the height allows,
    // never over the diagram's minimum width. False without a strip.
    bool ArrangeToolStrip(int width, int height);
    CKyrToolbarControl* MeasureStrip() const { return m_strip; }
    // The document image's measurement overlay; null when it cannot be had.
    CVectorOverlayModel* MeasurementOverlay();
    // Maps the overlay onto the plot of a drawing into `area` (the screen's diagram area when
    // null): the displayed ranges in nanometres, 1e-9 m per unit. False without diagram or overlay.
    bool PrepareMeasureOverlay(const QRect* area);
    // The strip's commands.
    int onCommand(unsigned id, int notification, QWidget* control) override;

protected:
    void PrepareForDrawing() override { (void)BuildRoughnessFooter(); }
    QRect DiagramPaneArea() const override;
    void DrawOverDiagram(QPainter& painter, const QRect& area) override;
    // "TopoDiagramPrintProperties" with the scaling, marker and overlay font enlargements.
    std::unique_ptr<CPrintProperties> LoadPrintProperties() const override;
    // The diagram at slot 0's size, the marker table at slot 1's and, in measure mode, the overlay
    // with texts of slot 2's size in Arial.
    bool DrawForPrint(QPainter& painter, std::int32_t part, const QRect& rect, double scaleX,
                      double scaleY) override;

    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    bool CreateStrip();
    void OnOverlayToolCommand();
    void OnMarkerButton();
    void OnZoomButton();
    void OnDelete();
    void OnLineWidth();
    void OnColor();
    // A drawing tool is chosen and the overlay exists.
    bool IsToolActive();
    // Capture, return to selection after a finished element, the width popup, a repaint.
    void SyncOverlayState();
    bool RouteToOverlay(QMouseEvent* e);
    // The overlay over the plot of `area`, its texts `textSize` high in `face`.
    void DrawOverlay(QPainter& painter, const QRect& area, std::int32_t textSize, const char* face);
    // The marker table's rectangle at the top of `rect` in the screen font.
    QRect MeasureHeaderOnScreen(const QRect& rect);

    ProfileRoughness m_roughness;
    CKyrToolbarControl* m_strip = nullptr; // a child of the pane
    bool m_captured = false;
};

} // namespace ostra
