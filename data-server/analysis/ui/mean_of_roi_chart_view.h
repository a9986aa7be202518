// CMeanOfRoiChartView: the base of the region diagram panes (the mean-of-ROIs and the scan
// mean-of-regions displays): a curve chart whose legend below it names each curve beside a
// sample of its line and symbol, in the rows and columns the legend rules give; the rubber-band
// zoom of the time axis handed to every diagram of the display, the right button resetting them
// all; the recording's events with their popup under the mouse; print parts drawn at half the
// smaller page scale.
//
// User-interface thread only.
#pragma once

#include <data-server/analysis/mean_of_roi_rules.h>
#include <data-server/analysis/ui/curve_chart_view.h>
#include <data-server/analysis/ui/event_markers.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace ostra {

class CMeanOfRoiChartView : public CCurveChartView {
public:
    // The size of a pane without a chart.
    static constexpr int kEmptyWidth = 240;
    static constexpr int kEmptyHeight = 180;

    // The chart's minimum at screen sizes 1.5 times as wide, widened to the legend and heightened
    // by it, at most 400 wide; 240 × 180 without a chart.
    QSize MinimumPaneSize();
    const std::vector<MeanOfRoiLegendEntry>& Legend() const { return m_legend; }
    CEventMarkers& Events() { return m_events; }

    bool PrintTile(QPainter& painter, std::int32_t tile, const QPoint& origin, double scaleX,
                   double scaleY) override;

protected:
    CMeanOfRoiChartView(std::int32_t windowType, QWidget* parent);

    // Entry n names the chart's curve n.
    void SetLegend(std::vector<MeanOfRoiLegendEntry> legend) { m_legend = std::move(legend); }
    // The display's diagrams all show the displayed X range, or all their whole range; false
    // without a display (the pane alone is drawn again).
    virtual bool ZoomAll(double minimum, double maximum) = 0;
    virtual bool ResetZoomOfAll() = 0;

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
    void OnZoomed();

    std::vector<MeanOfRoiLegendEntry> m_legend;
    CEventMarkers m_events;
};

} // namespace ostra
