// CProfileDiagramView: the diagram pane of the profile display: the intensity of every shown
// channel against the distance along the profile line, with two marker lines, the marker table
// above the chart (while the bar shows markers) and the channel legend below it (for recordings of
// several channels). The chart lives in a diagram window between the two, which does the rubber-
// band zoom and the marker drags; the pane follows a dragged marker in its table and tells the
// display, so that the image pane moves the marker circles along.
//
// The pane keeps its own copy of the line and rebuilds the chart from the recording on every
// change: a new line resets the zoom and keeps the markers (clamped), autozoom resets the zoom,
// the slice, colours and tables keep both.
//
// Printing: one part, the chart's minimum size scaled by 1.5 onto the page, drawn with the fonts
// of "ProfileDiagramPrintProperties" (the scaling font for chart and legend, the marker font for
// the table) at half the screen's proportion.
//
// User-interface thread only; a rebuild holds the document lock.
#pragma once

#include <data-server/analysis/profile_diagram.h>
#include <data-server/analysis/profile_line.h>
#include <data-server/views/ui/recording_view.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ostra {

class CDiagramPane;
class CDiagramWithText;
class CRecordingViewProfile;

class CProfileDiagramView final : public CRecordingView {
public:
    explicit CProfileDiagramView(CRecordingViewProfile* display);
    ~CProfileDiagramView() override;

    // Rebuild with zoom and markers reset, errors shown.
    void OnInitialUpdate() override;
    // The chart anew from the recording along the pane's line; false (no chart, the pane white)
    // when a link is missing (reported as `quiet` says), the line has fewer than two knots, a
    // kernel fails or memory runs out.
    bool Rebuild(bool resetZoom, bool resetMarkers, bool quiet);
    // A new line: zoom reset, markers kept; redrawn at once.
    void SetLine(const ProfileLine& line);
    // After a change of time point, plane, colours, tables or data: zoom and markers kept.
    void Refresh();
    // Command 1206.
    void Autozoom();
    // Commands 1203 and 1204 (1 or 2) and 1205 (0).
    void SetMarkerMode(std::int32_t mode);
    std::int32_t MarkerMode() const { return m_markerMode; }
    // The bar's markers-shown state and the X values (metres) at the two markers; none without
    // a chart, the bar or X data.
    std::optional<ProfileMarks> GetMarkers();
    // The chart's minimum size on the screen, at most 400 wide; none without a chart.
    std::optional<QSize> GetMinimumChartSize();

    // Null while the last rebuild failed.
    CDiagramWithText* Diagram();
    CDiagramPane& DiagramWindow() { return *m_pane; }
    const ProfileLine& Line() const { return m_line; }
    // Where the marker table, the chart and the legend lie in the client area now.
    QRect MarkerTableRect() const { return m_tableRect; }
    QRect LegendRect() const { return m_legendRect; }

    std::optional<PrintTileInfo> GetPrintTile(std::int32_t tile, const ClipRect& page) override;
    std::optional<ClipRect> GetBitmapTile(std::int32_t tile) override;
    bool PrintTile(QPainter& painter, std::int32_t tile, const QPoint& origin, double scaleX,
                   double scaleY) override;
    bool ShowPrintPropertiesMenu(std::int32_t tile, QWidget* owner, std::int32_t screenX,
                                 std::int32_t screenY) override;
    // Marker table, chart and legend into the rectangle at screen sizes.
    bool DrawIntoDC(QPainter& painter, const QRect& rect) override;

protected:
    void OnDraw(QPainter& painter) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    // The marker table, the chart and the legend into `rect`; a scale below 0 is the screen.
    bool DrawParts(QPainter& painter, const QRect& rect, double chartScale, double markerScale);
    // The areas of table, chart and legend in `rect` for the fonts of the scales.
    struct Areas {
        QRect table, chart, legend;
    };
    Areas LayoutAreas(const QRect& rect, double markerScale, double legendScale);
    void PlaceDiagramWindow();
    void OnMarkerMoved();
    bool MarkersShown();
    std::vector<std::string> CurveNames() const;

    CRecordingViewProfile* m_display;
    CDiagramPane* m_pane;
    bool m_built = false;
    ProfileLine m_line;
    std::int32_t m_markerMode = ProfileMarkerMode::kZoom;
    std::vector<ProfileCurve> m_curves; // names and colours of the chart's curves
    std::int32_t m_channels = 0;        // the recording's channels at the last rebuild
    QRect m_tableRect;
    QRect m_legendRect;
};

} // namespace ostra
