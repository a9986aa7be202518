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
#include <data-server/analysis/ui/curve_chart_view.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ostra {

class CRecordingViewProfile;

class CProfileDiagramView final : public CCurveChartView {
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
    std::optional<QSize> GetMinimumChartSize() override;

    const ProfileLine& Line() const { return m_line; }

    bool PrintTile(QPainter& painter, std::int32_t tile, const QPoint& origin, double scaleX,
                   double scaleY) override;
    bool ShowPrintPropertiesMenu(std::int32_t tile, QWidget* owner, std::int32_t screenX,
                                 std::int32_t screenY) override;

protected:
    bool MarkersShown() override;
    std::optional<MarkerTableTexts> MarkerTexts(const CDiagramWithText& chart) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    void OnMarkerMoved();

    CRecordingViewProfile* m_display;
    ProfileLine m_line;
    std::int32_t m_markerMode = ProfileMarkerMode::kZoom;
};

} // namespace ostra
