// CMeanOfRoiChartView: the base of the region diagram panes (the mean-of-ROIs and the scan
// mean-of-regions displays): a curve chart whose legend below it names each curve beside a
// sample of its line and symbol, in the rows and columns the legend rules give, the zoom shared
// by the display's diagrams, and print parts drawn at half the smaller page scale.
//
// User-interface thread only.
#pragma once

#include <data-server/analysis/mean_of_roi_rules.h>
#include <data-server/analysis/ui/shared_zoom_chart_view.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace ostra {

class CMeanOfRoiChartView : public CSharedZoomChartView {
public:
    // The size of a pane without a chart.
    static constexpr int kEmptyWidth = 240;
    static constexpr int kEmptyHeight = 180;

    // The chart's minimum at screen sizes 1.5 times as wide, widened to the legend and heightened
    // by it, at most 400 wide; 240 × 180 without a chart.
    QSize MinimumPaneSize();
    const std::vector<MeanOfRoiLegendEntry>& Legend() const { return m_legend; }

    bool PrintTile(QPainter& painter, std::int32_t tile, const QPoint& origin, double scaleX,
                   double scaleY) override;

protected:
    CMeanOfRoiChartView(std::int32_t windowType, QWidget* parent);

    // Entry n names the chart's curve n.
    void SetLegend(std::vector<MeanOfRoiLegendEntry> legend) { m_legend = std::move(legend); }

    std::int32_t LegendHeight(double scale, std::int32_t width) override;
    void DrawLegend(QPainter& painter, const QRect& area, double scale, bool fill) override;

private:
    struct LegendGrid {
        std::int32_t cellWidth = 0, rowHeight = 0, columns = 0, rows = 0;
    };
    LegendGrid MeasureLegend(double scale) const;

    std::vector<MeanOfRoiLegendEntry> m_legend;
};

} // namespace ostra
