// The mean-of-line display's diagram panes.
#include <data-server/analysis/ui/mean_of_line_diagram_view.h>

#include <data-server/analysis/mean_of_line_links.h>
#include <data-server/analysis/mean_of_line_panes.h>
#include <data-server/analysis/mean_of_line_worker.h>
#include <data-server/analysis/ui/mean_of_line_view.h>
#include <data-server/panels/bars/mean_of_line_dialog_bar.h>
#include <data-server/printing/chart/diagram_axis.h>
#include <data-server/printing/chart/diagram_with_text.h>
#include <data-server/printing/chart/ui/diagram_pane.h>
#include <data-server/views/view_document_links.h>

#include <platform/ui/gdi_drawing.h>

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace ostra {

namespace {

// The legend's text height in pixels at scale 1; printing scales it, the screen does not.
constexpr double kLegendTextHeight = 8;

// A negative scale stands for the screen and leaves sizes unscaled: -1 gives a text height of 8,
// while a print scale of 2 gives 16. The font family below turns on the same sign.
double LegendFactor(double scale) {
    return scale >= 0 ? scale : 1.0;
}

QFont MeanOfLineDiagramViewLegendFont(double scale) {
    return platform::CreateStandardFont(scale >= 0 ? "Arial" : "MS Sans Serif",
                                        kLegendTextHeight * LegendFactor(scale));
}

} // namespace

CMeanOfLineDiagramView::CMeanOfLineDiagramView(QWidget* parent)
    : CSharedZoomChartView(CMeanOfLineView::kWindowType, parent) {}

// Reads the job's series, builds the chart from it and tells the base what is shown through
// SetBuilt. Without a job the chart is cleared and marked as not built. A missing bar counts as
// the all-in-one arrangement.
bool CMeanOfLineDiagramView::BuildDiagram(CMeanOfLineWorker* job, bool quiet) {
    CDiagramWithText& diagram = DiagramWindow().Diagram();
    if (!job) {
        diagram.Clear();
        SetBuilt(false, {}, 0);
        PlaceDiagramWindow();
        return false;
    }
    CViewDocumentLinks& links = Links();
    const CMeanOfLineDialogBar* bar = links.Refs().meanOfLineBar;
    const bool perChannel = bar && bar->IsDiagramPerChannel();
    // The document is locked before the job, and the two are released in reverse. The job's lock
    // covers just the read; the chart is built after its release but still under the document
    // lock, as the image container is passed in.
    LockDocument();
    job->Lock();
    // The pane index serves as the channel to read when there is one diagram per channel; -1 asks
    // for the channels together, as the table does.
    const std::optional<MeanOfLineSeries> series =
        ReadMeanOfLineSeries(links, *job, perChannel ? m_index : -1);
    job->Unlock();
    const bool built =
        series && BuildMeanOfLineDiagram(diagram, *series, links.GetImageContainer(), quiet);
    UnlockDocument();
    std::vector<ProfileCurve> curves;
    if (series)
        for (const MeanOfLineCurve& curve : series->curves)
            curves.push_back({{}, curve.channelColour, curve.name});
    // Per-channel panes get no legend, whatever the number of shown channels. SetBuilt receives 2
    // with the legend and 1 without it.
    const bool legend = !perChannel && MeanOfLineLegendShown(true, MeanOfLineShownChannels(links));
    SetBuilt(built, std::move(curves), legend ? 2 : 1);
    PlaceDiagramWindow();
    DiagramWindow().RedrawAll();
    return built;
}

// LegendHeight and DrawLegend both measure here, so for equal scales the height reserved and the
// height drawn agree. Empty texts are the sign for no legend, and both callers test for them.
CMeanOfLineDiagramView::LegendMeasure CMeanOfLineDiagramView::MeasureLegend(double scale) {
    LegendMeasure m;
    CDiagramWithText* diagram = Diagram();
    if (!diagram || LegendEntries().empty())
        return m;
    const QFontMetrics metrics(MeanOfLineDiagramViewLegendFont(scale));
    const double factor = LegendFactor(scale);
    std::int32_t sampleWidth = 0;
    std::int32_t sampleHeight = 0;
    const std::vector<std::string> names = CurveNames();
    for (std::size_t i = 0; i < names.size(); ++i) {
        m.texts.push_back(MeanOfLineLegendText(names[i]));
        m.textWidth = std::max<std::int32_t>(
            m.textWidth, metrics.horizontalAdvance(QString::fromStdString(m.texts.back())));
        ChartRect sample;
        // A curve whose symbol size cannot be had still keeps its text; it just does not widen the
        // cells.
        if (diagram->GetCurveSymbolSize(sample, factor, static_cast<std::int32_t>(i))) {
            sampleWidth = std::max(sampleWidth, sample.Width());
            sampleHeight = std::max(sampleHeight, sample.Height());
        }
    }
    // The widest text and the widest sample may come from different curves: texts of 40 and 60
    // with samples of 30 and 20 give cells of 90.
    m.cellWidth = m.textWidth + sampleWidth;
    m.rowHeight = std::max<std::int32_t>(metrics.height(), sampleHeight);
    return m;
}

// The legend is one row at any width, so the second argument is ignored.
std::int32_t CMeanOfLineDiagramView::LegendHeight(double scale, std::int32_t) {
    const LegendMeasure m = MeasureLegend(scale);
    return m.texts.empty() ? 0 : m.rowHeight;
}

void CMeanOfLineDiagramView::DrawLegend(QPainter& painter, const QRect& area, double scale,
                                        bool fill) {
    const LegendMeasure m = MeasureLegend(scale);
    CDiagramWithText* diagram = Diagram();
    if (m.texts.empty() || !diagram || area.isEmpty())
        return;
    painter.save();
    painter.setFont(MeanOfLineDiagramViewLegendFont(scale));
    // QRect::bottom() is the last row inside the rectangle, hence the added 1: an area from y 100
    // with height 50 and a row of 20 puts the top at 130.
    const std::int32_t top = area.bottom() + 1 - m.rowHeight;
    std::int32_t x = area.left();
    for (std::size_t i = 0; i < m.texts.size(); ++i) {
        // Black on white, opaque, then the curve's sample beside its name.
        painter.fillRect(QRect(x, top, m.cellWidth, m.rowHeight), Qt::white);
        painter.setPen(Qt::black);
        painter.drawText(QRect(x, top, m.textWidth, m.rowHeight), Qt::AlignLeft | Qt::AlignVCenter,
                         QString::fromStdString(m.texts[i]));
        const ChartRect sample{x + m.textWidth, top, x + m.cellWidth, top + m.rowHeight};
        (void)diagram->DrawCurveSymbol(painter, LegendFactor(scale), sample,
                                       static_cast<std::int32_t>(i), true);
        x += m.cellWidth;
    }
    // right() is inclusive as well: in an area of width 200 from 0, cells ending at 180 leave 20
    // pixels to fill, and cells reaching 200 leave none.
    if (fill && x <= area.right())
        painter.fillRect(QRect(x, top, area.right() + 1 - x, m.rowHeight), Qt::white);
    painter.restore();
}

} // namespace ostra
