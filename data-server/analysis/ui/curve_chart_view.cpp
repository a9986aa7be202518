// The curve charts' panes: layout of marker table, chart and legend, their drawing and printing.
#include <data-server/analysis/ui/curve_chart_view.h>

#include <data-server/analysis/framed_cell_table.h>
#include <data-server/printing/chart/chart_painting.h>
#include <data-server/printing/chart/diagram_axis.h>
#include <data-server/printing/chart/ui/diagram_pane.h>

#include <platform/ui/gdi_drawing.h>

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace ostra {

namespace {

// Only the sign counts: a scale below 0 selects the screen font at its fixed size and is never
// used as a factor there.
constexpr double kScreenScale = -1.0;
// Applied to both sides of the chart's minimum size: 200 x 100 becomes 300 x 150.
constexpr double kPrintEnlargement = 1.5;
constexpr const char* kCurveChartViewScreenFont = "MS Sans Serif";
constexpr const char* kCurveChartViewPrintFont = "Arial";
constexpr std::int32_t kTableFontSize = 8;
constexpr std::int32_t kLegendScreenSize = 10;
constexpr std::int32_t kLegendPrintSize = 8;

// From 0 upwards the scale multiplies the print size, cut to a whole number and kept at 1 or more.
// Size 8 at scale 2.6 gives 20.8, so 20; at scale 0.1 it gives 0.8, cut to 0 and raised to 1.
QFont ScaledFont(double scale, std::int32_t screenSize, std::int32_t printSize) {
    if (scale >= 0)
        return platform::CreateStandardFont(
            kCurveChartViewPrintFont, std::max(1, static_cast<int>(std::trunc(printSize * scale))));
    return platform::CreateStandardFont(kCurveChartViewScreenFont, screenSize);
}

QFont TableFont(double scale) {
    return ScaledFont(scale, kTableFontSize, kTableFontSize);
}

QFont CurveChartViewLegendFont(double scale) {
    return ScaledFont(scale, kLegendScreenSize, kLegendPrintSize);
}

} // namespace

// The diagram window is a child widget of this view, so Qt deletes it with the view and m_pane
// needs no delete.
CCurveChartView::CCurveChartView(std::int32_t windowType, QWidget* parent)
    : CRecordingView(windowType, parent), m_pane(new CDiagramPane(this)) {
    ClearScrollSizes();
    SetShowScrollBars(false);
    // Qt no longer clears the background before a paint event, so paintEvent has to cover every
    // damaged pixel itself; DrawScreen fills the gaps white for that reason.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

CCurveChartView::~CCurveChartView() = default;

// The gate for the whole class: the window's diagram object exists even after a failed build, but
// the methods here reach it through this call and so treat it as absent.
CDiagramWithText* CCurveChartView::Diagram() {
    return m_built ? &m_pane->Diagram() : nullptr;
}

void CCurveChartView::SetBuilt(bool built, std::vector<ProfileCurve> curves,
                               std::int32_t channels) {
    m_built = built;
    m_curves = built ? std::move(curves) : std::vector<ProfileCurve>{};
    // Names and colours are enough for the legend and CurveNames, so the samples are released
    // here.
    for (ProfileCurve& curve : m_curves)
        curve.values.clear();
    m_channels = channels;
    // What a pane draws in its legend may follow the chart's curves: drawn anew.
    m_legendShown.clear();
    m_legendStale = true;
}

std::vector<LegendEntry> CCurveChartView::LegendEntries() const {
    return ProfileLegendEntries(m_curves, m_channels);
}

std::vector<std::string> CCurveChartView::CurveNames() const {
    std::vector<std::string> names;
    for (const ProfileCurve& curve : m_curves)
        names.push_back(curve.name);
    return names;
}

// The chart's own mouse mode decides. A drag begun as kMarker1 on which the chart grabbed the
// right marker comes back as kMarker2; if neither marker is grabbed, the mode passed in stands.
std::int32_t CCurveChartView::GrabbedMarkerMode(std::int32_t mode) {
    const CDiagramWithText* chart = Diagram();
    if (!chart || mode == ProfileMarkerMode::kZoom)
        return mode;
    if (chart->MouseMode == CDiagram::kMouseLeftMarker)
        return ProfileMarkerMode::kMarker1;
    if (chart->MouseMode == CDiagram::kMouseRightMarker)
        return ProfileMarkerMode::kMarker2;
    return mode;
}

std::optional<QSize> CCurveChartView::GetMinimumChartSize() {
    CDiagramWithText* chart = Diagram();
    if (!chart)
        return std::nullopt;
    LockDocument();
    // The scales are set before measuring because the minimum size depends on them, and they stay
    // at the screen's afterwards. PrintChart and GetPrintTile measure here too, so a page starts
    // from the screen size.
    chart->SetFontScale(kScreenScale);
    chart->SetLineScale(kScreenScale);
    ChartRect minimum;
    const bool measured = chart->CalcMinimumRect(nullptr, minimum, true);
    UnlockDocument();
    if (!measured || minimum.IsEmpty())
        return std::nullopt;
    return QSize(minimum.Width(), minimum.Height());
}

void CCurveChartView::SetXZoom(double minimum, double maximum) {
    CDiagramWithText* chart = Diagram();
    if (!chart || !chart->XAxis)
        return;
    // The limits must be in place before CalculateScale works out the axis from them.
    chart->XAxis->DisplayMin = minimum;
    chart->XAxis->DisplayMax = maximum;
    (void)chart->XAxis->CalculateScale();
    // The chart's window keeps its own picture, so it is redrawn besides the update of this view.
    m_pane->RedrawAll();
    update();
}

void CCurveChartView::ResetXZoom() {
    if (CDiagramWithText* chart = Diagram()) {
        chart->ResetZoom();
        m_pane->RedrawAll();
    }
    update();
}

// ---- layout and drawing ----

CCurveChartView::Areas CCurveChartView::LayoutAreas(const QRect& rect, double markerScale,
                                                    double legendScale) {
    // The table takes the top, the legend the bottom and the chart what remains. Nothing is stored
    // here, so the same layout serves the window, pictures and pages.
    Areas areas;
    QRect rest = rect;
    CDiagramWithText* chart = Diagram();
    if (chart && MarkersShown()) {
        if (const std::optional<MarkerTableTexts> texts = MarkerTexts(*chart)) {
            const FramedCellTable table{texts->cells, texts->measure, TableFont(markerScale)};
            areas.table = MeasureFramedCellTable(table, rect);
            // QRect::bottom is the last row inside: a table 30 high from row 0 ends at 29, and the
            // rest starts at 30.
            rest.setTop(areas.table.bottom() + 1);
        }
    }
    const std::int32_t legendHeight = LegendHeight(legendScale, rect.width());
    std::int32_t minimum = 0;
    if (chart && legendHeight > 0) {
        ChartRect least;
        if (chart->CalcMinimumRect(nullptr, least, true))
            minimum = least.Height();
    }
    // The legend gets its strip only if the chart keeps more than its minimum height. With 200
    // rows left, a legend of 15 and a minimum of 180, 195 < 200 holds and the chart gets 185. With
    // a minimum of 185 the test fails.
    if (legendHeight > 0 && legendHeight + minimum < rest.bottom() + 1 - rest.top()) {
        areas.chart = QRect(rest.left(), rest.top(), rest.width(), rest.height() - legendHeight);
        areas.legend = QRect(rest.left(), areas.chart.bottom() + 1, rect.width(), legendHeight);
    } else {
        areas.chart = rest;
        // The chart keeps all the room and the legend is placed just below it, outside the given
        // rectangle.
        areas.legend = QRect(rest.left(), rest.bottom() + 1, rect.width(), legendHeight);
    }
    return areas;
}

// Painting and UpdateMarkerTable work from the rectangles stored here, so this has to run again
// whenever the table or the legend appears, vanishes or changes its height.
void CCurveChartView::PlaceDiagramWindow() {
    const Areas areas = LayoutAreas(ChartClientRect(), kScreenScale, kScreenScale);
    m_tableRect = areas.table;
    m_legendRect = areas.legend;
    m_pane->setGeometry(areas.chart);
    // After a failed build the window is hidden, and DrawScreen paints the view white.
    m_pane->setVisible(m_built);
}

// The width is unused because this legend is a single row; an override that wraps its entries can
// use it.
std::int32_t CCurveChartView::LegendHeight(double scale, std::int32_t) {
    if (LegendEntries().empty())
        return 0;
    return QFontMetrics(CurveChartViewLegendFont(scale)).height();
}

void CCurveChartView::DrawLegend(QPainter& painter, const QRect& area, double scale, bool fill) {
    const std::vector<LegendEntry> legend = LegendEntries();
    if (legend.empty() || area.isEmpty())
        return;
    painter.save();
    painter.setFont(CurveChartViewLegendFont(scale));
    const QFontMetrics metrics(painter.font());
    // Entries follow each other without a gap: widths of 40 and 50 from x = 0 start at 0 and 40
    // and leave x at 90.
    std::int32_t x = area.left();
    for (const LegendEntry& entry : legend) {
        const std::int32_t w = metrics.horizontalAdvance(QString::fromStdString(entry.text));
        if (fill)
            painter.fillRect(QRect(x, area.top(), w, area.height()), Qt::white);
        painter.setPen(ColorFromRef(entry.colour));
        DrawTextAt(painter, x, area.top(), entry.text);
        x += w;
    }
    // The rest of the row is whitened too. In an area 100 wide, right() is 99, so from x = 90 the
    // remaining 10 columns are filled.
    if (fill && x <= area.right())
        painter.fillRect(QRect(x, area.top(), area.right() + 1 - x, area.height()), Qt::white);
    painter.restore();
}

bool CCurveChartView::DrawParts(QPainter& painter, const QRect& rect, double chartScale,
                                double markerScale) {
    CDiagramWithText* chart = Diagram();
    if (!chart) {
        // A recorded picture gets no white background, here or behind the legend below.
        if (!IsRecordedPicture(painter))
            painter.fillRect(rect, Qt::white);
        return false;
    }
    // The legend is scaled with the chart; only the marker table follows markerScale.
    const Areas areas = LayoutAreas(rect, markerScale, chartScale);
    bool drawn = true;
    if (!areas.table.isEmpty()) {
        if (const std::optional<MarkerTableTexts> texts = MarkerTexts(*chart)) {
            const FramedCellTable table{texts->cells, texts->measure, TableFont(markerScale)};
            // The table is given the same rectangle it was measured in, so it lands in the area
            // the layout reserved for it.
            drawn = DrawFramedCellTable(painter, table, rect);
        }
    }
    chart->SetFontScale(chartScale);
    chart->SetLineScale(chartScale);
    ChartRect target = ChartRect::FromQRect(areas.chart);
    // Draw stands first in the condition so that the chart is drawn even when the table failed;
    // the result still reports that failure.
    drawn = chart->Draw(painter, target, true) && drawn;
    // The diagram is the one the window on the screen uses, so the screen scales are put back.
    chart->SetFontScale(kScreenScale);
    chart->SetLineScale(kScreenScale);
    DrawLegend(painter, areas.legend, chartScale, !IsRecordedPicture(painter));
    // The chart was laid out for that rectangle: the window's drawing is made for it again.
    m_pane->RedrawAll();
    return drawn;
}

// The band runs across the whole view from its top edge and takes only its height from the table's
// rectangle.
QRect CCurveChartView::MarkerTableBand() const {
    return {0, 0, width(), m_tableRect.isEmpty() ? 0 : m_tableRect.height()};
}

QRegion CCurveChartView::UpdateMarkerTable() {
    CDiagramWithText* chart = Diagram();
    // An empty table rectangle means the last layout had no table, so the texts are not made at
    // all.
    std::optional<MarkerTableTexts> texts =
        chart && !m_tableRect.isEmpty() ? MarkerTexts(*chart) : std::nullopt;
    if (!texts) {
        // Nothing to show: what the picture showed goes.
        const QRect shown = m_tablePicture.Band();
        // The old band is read before the picture is cleared, so that the caller can repaint the
        // area the table leaves.
        m_tablePicture.Clear();
        return shown;
    }
    // Made once: a scan's refills update the table many times a second.
    if (!m_screenTableFont)
        m_screenTableFont = TableFont(kScreenScale);
    const FramedCellTable table{std::move(texts->cells), std::move(texts->measure),
                                *m_screenTableFont};
    return m_tablePicture.Update(table, MarkerTableBand());
}

void CCurveChartView::RepaintWithMarkerTableAsIs(const QRegion& region) {
    // repaint calls paintEvent before it returns, so the flag holds for that one paint. With
    // update the paint would come later, after the flag was reset.
    m_tablePictureCurrent = true;
    repaint(region);
    m_tablePictureCurrent = false;
}

const QImage& CCurveChartView::LegendPicture() {
    std::vector<LegendEntry> legend = LegendEntries();
    if (m_legendPicture.size() != m_legendRect.size() || legend != m_legendShown || m_legendStale) {
        // Forgotten before the drawing, so that a picture that could not be allocated does not
        // count as showing these entries and is tried again next time.
        m_legendShown.clear();
        if (m_legendPicture.size() != m_legendRect.size())
            m_legendPicture = QImage(m_legendRect.size(), QImage::Format_RGB32);
        if (m_legendPicture.isNull())
            return m_legendPicture;
        m_legendPicture.fill(Qt::white);
        QPainter painter(&m_legendPicture);
        // The picture has its own origin, so the legend is drawn from 0, 0. It is already white,
        // so no fill is asked for.
        DrawLegend(painter, QRect(QPoint(0, 0), m_legendRect.size()), kScreenScale, false);
        m_legendShown = std::move(legend);
        m_legendStale = false;
    }
    return m_legendPicture;
}

void CCurveChartView::DrawScreen(QPainter& painter, const QRect& area, bool withChart) {
    CDiagramWithText* chart = Diagram();
    if (!chart) {
        painter.fillRect(area, Qt::white);
        return;
    }
    // Without a marker table this clears its picture.
    if (!m_tablePictureCurrent && (m_tableRect.isEmpty() || area.intersects(MarkerTableBand())))
        (void)UpdateMarkerTable();
    // Read only after the update above, which may have changed or cleared the table's picture.
    const QRect band = m_tablePicture.Band();
    QRect legend = m_legendRect & area;
    const QImage* legendPicture = nullptr;
    if (!legend.isEmpty()) {
        legendPicture = &LegendPicture();
        // Without a picture the legend's part is emptied, so the loop below paints it white and
        // does not leave it undrawn.
        if (legendPicture->isNull())
            legend = {};
    }
    // White where neither picture lies; the chart's window covers its own area.
    for (const QRect& blank : QRegion(area) - band - legend)
        painter.fillRect(blank, Qt::white);
    m_tablePicture.Draw(painter, area);
    // This draws what the chart's window shows for the view's bitmap.
    if (withChart)
        painter.drawImage(m_pane->geometry().topLeft(), m_pane->Surface());
    // The source is shifted into the picture's own coordinates: with the legend at y = 185 and
    // damage from y = 190, copying starts at row 5 of the picture.
    if (!legend.isEmpty())
        painter.drawImage(legend.topLeft(), *legendPicture,
                          legend.translated(-m_legendRect.topLeft()));
}

void CCurveChartView::OnDraw(QPainter& painter) {
    // Here the chart is copied from its window's surface; paintEvent leaves it out, because the
    // window, as a child widget, paints itself.
    DrawScreen(painter, ChartClientRect(), true);
}

void CCurveChartView::paintEvent(QPaintEvent* e) {
    QPainter painter(this);
    // A refill's repaint of the marker table's changes: the picture, as UpdateMarkerTable left
    // it, covers them.
    if (m_tablePictureCurrent && m_tablePicture.Band().contains(e->region().boundingRect())) {
        // Taken only when the whole damage lies in the band; anything beyond it goes through
        // DrawScreen, which also covers the blank parts and the legend.
        for (const QRect& area : e->region())
            m_tablePicture.Draw(painter, area);
        return;
    }
    // Rectangle by rectangle: a refill damages a few cells of the marker table.
    for (const QRect& area : e->region())
        DrawScreen(painter, area, false);
}

void CCurveChartView::resizeEvent(QResizeEvent* e) {
    CRecordingView::resizeEvent(e);
    PlaceDiagramWindow();
}

bool CCurveChartView::DrawIntoDC(QPainter& painter, const QRect& rect) {
    LockDocument();
    const bool drawn = DrawParts(painter, rect, kScreenScale, kScreenScale);
    UnlockDocument();
    return drawn;
}

// ---- printing ----

std::optional<PrintTileInfo> CCurveChartView::GetPrintTile(std::int32_t tile,
                                                           const ClipRect& page) {
    // The chart is a single part, so any tile but 0 ends the printing here, as does a chart that
    // cannot be measured.
    const std::optional<QSize> minimum = tile == 0 ? GetMinimumChartSize() : std::nullopt;
    if (!minimum)
        return std::nullopt;
    const auto w = static_cast<std::int32_t>(minimum->width() * kPrintEnlargement);
    const auto h = static_cast<std::int32_t>(minimum->height() * kPrintEnlargement);
    if (w <= 0 || h <= 0)
        return std::nullopt;
    // The smaller ratio lets the whole chart fit. A 300 x 150 part on a 6000 x 9000 page has the
    // ratios 20 and 60 and is scaled by 20.
    const double s = std::min(static_cast<double>(page.right - page.left) / w,
                              static_cast<double>(page.bottom - page.top) / h);
    // Half of what the scaled part leaves free goes before it. In that example the part covers
    // 6000 x 3000, so left is 0 and top is 3000.
    const auto left = static_cast<std::int32_t>(
        std::trunc((static_cast<double>(page.left) + page.right - w * s) / 2));
    const auto top = static_cast<std::int32_t>(
        std::trunc((static_cast<double>(page.top) + page.bottom - h * s) / 2));
    PrintTileInfo info;
    // The tile keeps its unscaled size beside the scale: 0, 3000, 300, 3150 with a scale of 20 in
    // the example.
    info.tile = {left, top, left + w, top + h};
    info.scaleX = info.scaleY = s;
    return info;
}

std::optional<ClipRect> CCurveChartView::GetBitmapTile(std::int32_t tile) {
    if (tile != 0)
        return std::nullopt;
    // At least 1 x 1, so that a view without a size still yields a usable bitmap.
    return ClipRect{0, 0, std::max(width(), 1), std::max(height(), 1)};
}

bool CCurveChartView::PrintChart(QPainter& painter, std::int32_t tile, const QPoint& origin,
                                 double chartScale, double markerScale) {
    const std::optional<QSize> minimum = tile == 0 ? GetMinimumChartSize() : std::nullopt;
    if (!minimum)
        return false;
    // Must be worked out exactly as in GetPrintTile, or the drawing would not fill the tile
    // announced there.
    const QSize size(static_cast<int>(minimum->width() * kPrintEnlargement),
                     static_cast<int>(minimum->height() * kPrintEnlargement));
    // Drawn in its own rectangle, which the caller's mapping scales onto the page.
    LockDocument();
    // GetMinimumChartSize has left the chart at screen scales; DrawParts sets the ones given here
    // and restores the screen's afterwards.
    const bool drawn = DrawParts(painter, QRect(origin, size), chartScale, markerScale);
    UnlockDocument();
    return drawn;
}

} // namespace ostra
