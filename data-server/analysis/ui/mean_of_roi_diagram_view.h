// CMeanOfRoiDiagramView: a diagram pane of the mean-of-ROIs display: the job's series over time
// for every shown channel and enabled region (all in one), the enabled regions of the pane's
// channel (one per channel) or the shown channels of the pane's region (one per region), with the
// recording's events as labelled positions and below the chart a legend whose entries name the
// curves beside a sample of their line and symbol. A rubber band zooms the time range of every
// diagram of the display, the right button resets them all; the mouse over an event shows its
// popup.
//
// User-interface thread only; a build holds the document lock, the series are copies taken under
// the job's lock.
#pragma once

#include <data-server/analysis/mean_of_roi_rules.h>
#include <data-server/analysis/ui/curve_chart_view.h>
#include <data-server/analysis/ui/event_markers.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace ostra {

class CMeanOfRoiJob;
class CMeanOfRoiView;

class CMeanOfRoiDiagramView final : public CCurveChartView {
public:
    // The size of a pane without a chart.
    static constexpr int kEmptyWidth = 240;
    static constexpr int kEmptyHeight = 180;

    explicit CMeanOfRoiDiagramView(QWidget* parent);

    void SetPaneIndex(std::int32_t k) { m_index = k; }
    std::int32_t PaneIndex() const { return m_index; }
    // The chart anew from the job's series (none without the bar, the channels bar, the image,
    // its regions, a region or the stack times, or for a disabled region of its own); false
    // then or when memory ran out.
    // `timePoints` >= 0: the time points a running scan has completed.
    bool Rebuild(CMeanOfRoiJob* job, bool quiet, std::int32_t timePoints = -1);
    void Refresh(CMeanOfRoiJob* job, std::int32_t timePoints = -1) {
        (void)Rebuild(job, true, timePoints);
        update();
    }
    // The chart's minimum at screen sizes 1.5 times as wide, widened to the legend and heightened
    // by it, at most 400 wide; 240 × 180 without a chart.
    QSize MinimumPaneSize();
    const std::vector<MeanOfRoiLegendEntry>& Legend() const { return m_legend; }
    CEventMarkers& Events() { return m_events; }

    bool PrintTile(QPainter& painter, std::int32_t tile, const QPoint& origin, double scaleX,
                   double scaleY) override;

protected:
    bool MarkersShown() override { return false; }
    std::optional<MarkerTableTexts> MarkerTexts(const CDiagramWithText&) override {
        return std::nullopt;
    }
    std::int32_t LegendHeight(double scale, std::int32_t width) override;
    void DrawLegend(QPainter& painter, const QRect& area, double scale, bool fill) override;
    void mousePressEvent(QMouseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct LegendGrid {
        std::int32_t cellWidth = 0, rowHeight = 0, columns = 0, rows = 0;
    };
    LegendGrid MeasureLegend(double scale) const;
    CMeanOfRoiView* Owner() const;
    void OnZoomed();

    std::int32_t m_index = 0;
    std::vector<MeanOfRoiLegendEntry> m_legend;
    CEventMarkers m_events;
};

} // namespace ostra
