// CTopographyDiagramView: the base of the topography display's diagram panes (height profile,
// height histogram, tp curve, gradient histogram). It owns the pane's diagram, rebuilds it on
// demand and on RefreshDiagram (keeping the zoom), draws it through an off-screen picture, zooms
// with a rubber band of the left button and back with the right one, and lays out, prints and
// copies the diagram. The panes read the topography display image (the document's extra image
// 10) and the topography bar; without the image nothing is drawn (white), without the bar the
// diagrams are still built.
//
// States: no diagram --BuildDiagram--> diagram --failed build / discard--> no diagram. The next
// paint builds a missing diagram with the zoom and markers reset.
//
// User-interface thread only.
#pragma once

#include <data-server/views/ui/recording_view.h>

#include <QImage>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace ostra {

class CDiagramWithText;
class CDisplayFormat;
class CImageContainer;
class CPrintProperties;
class CTopographyDialogBar;

namespace TopographyPaneCommand {
inline constexpr std::int32_t kMarkersChanged = 1262;
inline constexpr std::int32_t kCopyParameters = 1484;
} // namespace TopographyPaneCommand

class CTopographyDiagramView : public CRecordingView {
public:
    static constexpr std::int32_t kZoomMode = 0;
    static constexpr std::int32_t kMarkerMode = 1;

    CTopographyDiagramView(std::int32_t windowType, QWidget* parent);
    ~CTopographyDiagramView() override;

    // Builds the pane's diagram; the base has none (false).
    virtual bool BuildDiagram(bool resetZoom, bool resetMarkers);
    // Draws the header above the diagram and gives its bottom in `rect`; the base has none.
    virtual bool DrawHeader(QPainter& painter, QRect& rect, bool measureOnly, double fontScale,
                            bool quiet);
    // BuildDiagram keeping zoom and markers, then a repaint.
    void RefreshDiagram();
    // The profile line in display-image pixels: stored, then BuildDiagram with the zoom reset
    // and the markers kept, and a repaint.
    void SetProfileLine(double x1, double y1, double x2, double y2);
    // Null without a diagram.
    CDiagramWithText* Diagram() const { return m_diagram.get(); }
    // The display image (extra image 10), or null when it does not exist.
    CImageContainer* DisplayImage();
    CTopographyDialogBar* Bar();
    std::int32_t MarkerMode() const { return m_markerMode; }
    void SetMarkerMode(std::int32_t mode) { m_markerMode = mode; }
    // Whether the marker lines are shown: the profile pane's strip decides; the others never.
    virtual bool AreMarkersShown() const { return false; }
    bool IsMeasureMode();
    // Posts 1262 with the pane to its parent.
    void NotifyMarkersChanged();
    // The top-left corner of the diagram drawn last on the screen, in pane coordinates: the
    // diagram's own coordinates (its plot rectangle, the mouse it takes) start there.
    QPoint DiagramOrigin() const { return m_diagramOrigin; }
    // The diagram's minimum size x 1.5 on the screen, 300 x 180 without a diagram.
    QSize GetDiagramMinimumSize();

    // ---- printing and copying ----
    struct PrintExtent {
        QRect rect;
        double scale = 1.0;
        bool second = false;
    };
    struct PrintArrangement {
        QRect rect;
        double scaleX = 1.0, scaleY = 1.0;
        bool first = false, second = false;
    };
    virtual std::optional<PrintExtent> GetPrintExtent(std::int32_t part);
    virtual std::optional<PrintArrangement> ArrangeForPrint(std::int32_t part, const QRect& page);
    virtual bool DrawForPrint(QPainter& painter, std::int32_t part, const QRect& rect,
                              double scaleX, double scaleY);
    bool ShowPrintSettingsMenu(QWidget* owner, const QPoint& at);
    virtual bool DrawForCopy(QPainter& painter, const QRect& rect);

    // CRecordingView's print and copy hooks, through the operations above.
    std::optional<PrintTileInfo> GetPrintTile(std::int32_t tile, const ClipRect& page) override;
    std::optional<ClipRect> GetBitmapTile(std::int32_t tile) override;
    bool PrintTile(QPainter& painter, std::int32_t tile, const QPoint& origin, double scaleX,
                   double scaleY) override;
    bool ShowPrintPropertiesMenu(std::int32_t tile, QWidget* owner, std::int32_t screenX,
                                 std::int32_t screenY) override;
    bool DrawIntoDC(QPainter& painter, const QRect& rect) override;

protected:
    // Runs with the diagram in place before every paint, copy and print (the profile pane's
    // footer line); the base does nothing.
    virtual void PrepareForDrawing() {}
    // The part of the client area the header and diagram take on the screen; the whole client
    // area in the base.
    virtual QRect DiagramPaneArea() const { return rect(); }
    // Draws over the diagram just drawn into `area` (the screen or a copy); the base draws
    // nothing.
    virtual void DrawOverDiagram(QPainter& /*painter*/, const QRect& /*area*/) {}
    // Draws the header (when markers are shown) at the top of `area` and the diagram below it,
    // and gives the diagram's part of `area`; none when the diagram could not be drawn.
    std::optional<QRect> DrawHeaderAndDiagram(QPainter& painter, const QRect& area,
                                              double headerScale, double diagramScale,
                                              bool buffered);
    // A pane point in the coordinates of the diagram drawn last on the screen.
    QPoint ToDiagram(const QPoint& at) const { return at - m_diagramOrigin; }
    // The pane's print settings, loaded; slot 0 is the diagram's font enlargement. The base's are
    // "TopoDiagramPrintProperties" with that one slot.
    virtual std::unique_ptr<CPrintProperties> LoadPrintProperties() const;
    // The common frame of every build: the displayed ranges of the old diagram kept unless
    // `resetZoom`, the mouse mode and markers set. A null diagram deletes the old one (false).
    bool InstallDiagram(std::unique_ptr<CDiagramWithText> diagram, bool resetZoom);
    // The display image's histogram of channel 0, plane 0, time 0 through the display values;
    // none when it cannot be had.
    std::optional<std::vector<std::int32_t>> DisplayHistogram(CImageContainer& image);
    // Draws the diagram into `rect` at a font and line scale (below 0: the screen), buffered on
    // the screen, directly otherwise.
    bool DrawDiagramAt(QPainter& painter, const QRect& rect, double scale, bool buffered);
    // Builds a missing diagram (white when it cannot be had), then `draw` into a white picture
    // of the client area, the rubber band over it, and the picture to the window.
    void PaintThroughPicture(QPainter& painter, const std::function<void(QPainter&)>& draw);
    // The display image's plane as the kernels see it: plane mode x, y at plane and time 0.
    static const CDisplayFormat& PlaneZeroFormat();

    void OnDraw(QPainter& painter) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    // The right button in zoom mode: full ranges, markers kept.
    virtual void OnRightButton(const QPoint& at);

    std::array<double, 4> m_profileLine{}; // x1, y1, x2, y2 in display-image pixels

private:
    bool ensureDiagram();

    std::unique_ptr<CDiagramWithText> m_diagram;
    QPoint m_diagramOrigin; // of the diagram drawn last on the screen
    std::int32_t m_markerMode = kZoomMode;
    bool m_dragging = false;
};

} // namespace ostra
