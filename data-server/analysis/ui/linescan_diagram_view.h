// CLinescanDiagramView: the diagram pane of the line-scan display: one scanned line (the slice
// bar's time point, or the newest line while a scan runs) as the intensity of every shown channel
// against the pixel index, two marker lines with the marker table above the chart while the
// bar's Marker 1 or Marker 2 is down, and the channel legend below it for recordings of several
// channels.
//
// Rebuilds keep zoom and markers unless told otherwise (the zoom only while the line length and
// the intensity range stay); a scan's progress refills the curves from the newest line and
// redraws only the marker table and the plot area.
//
// User-interface thread only; a build, a refill and drawing into another device hold the
// document lock.
#pragma once

#include <data-server/analysis/linescan_links.h>
#include <data-server/analysis/linescan_scan_follow.h>
#include <data-server/analysis/ui/curve_chart_view.h>

#include <cstdint>

namespace ostra {

class CLinscanDiagramDialogBar;

class CLinescanDiagramView final : public CCurveChartView {
public:
    static constexpr std::int32_t kWindowType = 20;

    explicit CLinescanDiagramView(QWidget* parent);
    ~CLinescanDiagramView() override;

    // The base update, then a build with fresh axes and markers, errors shown.
    void OnInitialUpdate() override;
    // The chart anew from the line of the slice bar's time point; false (the previous chart
    // kept) without the channels bar or image (0x04007055), or when memory runs out or a line
    // cannot be read (what was added stays).
    bool BuildDiagram(bool freshAxes, bool freshMarkers, bool quiet);
    // Commands 1224 and 1225 (marker 1 or 2 brought into view) and 1226 (zoom).
    void SetViewMode(std::int32_t mode);
    std::int32_t ViewMode() const { return m_viewMode; }
    // Command 1227 and the right button in zoom mode: fresh axes, markers kept.
    void Autozoom();
    // Progress of a running scan; null when it ended.
    void OnScanProgress(const void* scanJob) override;
    // The curves refilled at `time` without a rebuild; false when a shown channel has no curve.
    bool UpdateCurves(std::int32_t time);
    std::int32_t TimeIndex() const { return m_time; }
    const CLinescanScanFollower& Follower() const { return m_follow; }

    // The printed part: the fonts at half the smaller of the factors.
    bool PrintTile(QPainter& painter, std::int32_t tile, const QPoint& origin, double scaleX,
                   double scaleY) override;
    // Marker table, chart and legend into `rect` with a font and line factor.
    bool DrawPicture(QPainter& painter, const QRect& rect, double factor);
    // The chart's minimum size × 1.5, at least 400 wide; none without a chart.
    std::optional<QSize> GetPreferredDiagramSize();

protected:
    bool MarkersShown() override;
    std::optional<MarkerTableTexts> MarkerTexts(const CDiagramWithText& chart) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    CLinscanDiagramDialogBar* Bar();
    void OnMarkerMoved();
    // The marker table and the plot area drawn again now.
    void DrawMarkerTableNow();

    std::int32_t m_viewMode = 0; // ProfileMarkerMode
    std::int32_t m_time = 0;
    CLinescanScanFollower m_follow;
    ShownLines m_lines; // the lines of the last refill, their room used again by the next
};

} // namespace ostra
