// The region diagram panes' legend, zoom, events and print parts.
#include <data-server/analysis/ui/mean_of_roi_chart_view.h>

#include <data-server/printing/chart/chart_painting.h>
#include <data-server/printing/chart/diagram_axis.h>
#include <data-server/printing/chart/diagram_with_text.h>
#include <data-server/printing/chart/ui/diagram_pane.h>

#include <platform/ui/gdi_drawing.h>

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace ostra {

namespace {

// Measures, draws and prints the legend of a region chart and derives the pane's smallest size
// from it. One scale value runs through all of it: a negative scale means the screen, with its own
// font and a factor of 1, and any other scale means print. LegendHeight and DrawLegend both take
// their grid from MeasureLegend, so the height reported and the rows drawn agree for the same
// scale. The legend's order matters, because entry n is drawn with the symbol of curve n.
constexpr const char* kMeanOfRoiChartViewScreenFont = "MS Sans Serif";
constexpr const char* kMeanOfRoiChartViewPrintFont = "Arial";
constexpr int kLegendFontSize = 8;
constexpr int kSampleWidth = 26;
constexpr int kSampleHeight = 12;
constexpr int kWidestPane = 400;
constexpr double kMinimumEnlargement = 1.5;

double FactorOf(double scale) {
    return scale >= 0 ? scale : 1.0;
}

QFont MeanOfRoiChartViewLegendFont(double scale) {
    if (scale >= 0)
        return platform::CreateStandardFont(
            kMeanOfRoiChartViewPrintFont,
            std::max(1, static_cast<int>(std::trunc(kLegendFontSize * scale))));
    return platform::CreateStandardFont(kMeanOfRoiChartViewScreenFont, kLegendFontSize);
}

} // namespace

CMeanOfRoiChartView::CMeanOfRoiChartView(std::int32_t windowType, QWidget* parent)
    : CSharedZoomChartView(windowType, parent) {}

// ---- legend ----

CMeanOfRoiChartView::LegendGrid CMeanOfRoiChartView::MeasureLegend(double scale) const {
    LegendGrid grid;
    if (m_legend.empty())
        return grid;
    const QFontMetrics metrics(MeanOfRoiChartViewLegendFont(scale));
    const double factor = FactorOf(scale);
    const int sampleWidth = static_cast<int>(kSampleWidth * factor);
    for (const MeanOfRoiLegendEntry& entry : m_legend) {
        // All cells share the width of the widest label plus one sample: on screen, labels of 40
        // and 55 pixels give 55 + 26 = 81.
        grid.cellWidth =
            std::max(grid.cellWidth,
                     metrics.horizontalAdvance(QString::fromStdString(entry.label)) + sampleWidth);
        // The grid's size follows the highest column and row used, not the number of entries, so
        // gaps in the grid keep their space.
        grid.columns = std::max(grid.columns, entry.column + 1);
        grid.rows = std::max(grid.rows, entry.row + 1);
    }
    // A row is never lower than the sample: 12 on screen, 30 at print scale 2.5.
    grid.rowHeight = std::max(metrics.height(), static_cast<int>(kSampleHeight * factor));
    return grid;
}

std::int32_t CMeanOfRoiChartView::LegendHeight(double scale, std::int32_t) {
    const LegendGrid grid = MeasureLegend(scale);
    return grid.rows * grid.rowHeight;
}

void CMeanOfRoiChartView::DrawLegend(QPainter& painter, const QRect& area, double scale,
                                     bool fill) {
    const LegendGrid grid = MeasureLegend(scale);
    if (grid.rows == 0 || area.isEmpty())
        return;
    if (fill)
        painter.fillRect(area, Qt::white);
    CDiagramWithText* chart = Diagram();
    const double factor = FactorOf(scale);
    const int sampleWidth = static_cast<int>(kSampleWidth * factor);
    painter.save();
    painter.setFont(MeanOfRoiChartViewLegendFont(scale));
    const QFontMetrics metrics(painter.font());
    for (std::size_t n = 0; n < m_legend.size(); ++n) {
        const MeanOfRoiLegendEntry& entry = m_legend[n];
        const int x = area.left() + entry.column * grid.cellWidth;
        const int y = area.top() + entry.row * grid.rowHeight;
        painter.setPen(Qt::black);
        DrawTextAt(painter, x, y + (grid.rowHeight - metrics.height()) / 2, entry.label);
        const int textWidth = metrics.horizontalAdvance(QString::fromStdString(entry.label));
        // The sample starts right after its own label, so samples in one column are not aligned
        // when the labels differ in width.
        const ChartRect sample{x + textWidth, y, x + textWidth + sampleWidth, y + grid.rowHeight};
        if (chart)
            (void)chart->DrawCurveSymbol(painter, factor, sample, static_cast<std::int32_t>(n),
                                         true);
    }
    painter.restore();
}

QSize CMeanOfRoiChartView::MinimumPaneSize() {
    const std::optional<QSize> chart = GetMinimumChartSize();
    if (!chart)
        return {kEmptyWidth, kEmptyHeight};
    const LegendGrid legend = MeasureLegend(-1.0);
    // A chart 200 wide asks for 300, or more if the legend is wider; one 300 wide asks for 450 and
    // is cut to 400. The cut applies to the legend's width too.
    const int width = std::max(static_cast<int>(chart->width() * kMinimumEnlargement),
                               legend.columns * legend.cellWidth);
    return {std::min(width, kWidestPane), chart->height() + legend.rows * legend.rowHeight};
}

bool CMeanOfRoiChartView::PrintTile(QPainter& painter, std::int32_t tile, const QPoint& origin,
                                    double scaleX, double scaleY) {
    // One factor for both axes keeps the chart's proportions: scales of 4 and 6 both become 2.
    const double f = std::min(scaleX, scaleY) / 2;
    return PrintChart(painter, tile, origin, f, f);
}

} // namespace ostra
