// The profile display's diagram pane: rebuilding the chart, the marker table and legend around
// it, the markers, and printing.
#include <data-server/analysis/ui/profile_diagram_view.h>

#include <data-server/analysis/framed_cell_table.h>
#include <data-server/analysis/profile_links.h>
#include <data-server/analysis/ui/recording_view_profile.h>
#include <data-server/core/error_report.h>
#include <data-server/panels/bars/profile_dialog_bar.h>
#include <data-server/printing/chart/chart_painting.h>
#include <data-server/printing/chart/ui/diagram_pane.h>
#include <data-server/printing/print_property_presets.h>

#include <platform/ui/gdi_drawing.h>

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace ostra {

namespace {

constexpr double kScreen = -1.0;
constexpr double kPrintShare = 0.5;
constexpr double kPrintEnlargement = 1.5;
constexpr std::int32_t kWidestMinimum = 400;
constexpr const char* kScreenFont = "MS Sans Serif";
constexpr const char* kPrintFont = "Arial";
constexpr std::int32_t kTableFontSize = 8;
constexpr std::int32_t kLegendScreenSize = 10;
constexpr std::int32_t kLegendPrintSize = 8;

QFont TableFont(double scale) {
    if (scale >= 0)
        return platform::CreateStandardFont(
            kPrintFont, std::max(1, static_cast<int>(std::trunc(kTableFontSize * scale))));
    return platform::CreateStandardFont(kScreenFont, kTableFontSize);
}

QFont LegendFont(double scale) {
    if (scale >= 0)
        return platform::CreateStandardFont(
            kPrintFont, std::max(1, static_cast<int>(std::trunc(kLegendPrintSize * scale))));
    return platform::CreateStandardFont(kScreenFont, kLegendScreenSize);
}

} // namespace

CProfileDiagramView::CProfileDiagramView(CRecordingViewProfile* display)
    : CRecordingView(CRecordingViewProfile::kWindowType, display), m_display(display),
      m_pane(new CDiagramPane(this)) {
    ClearScrollSizes();
    SetShowScrollBars(false);
    setAttribute(Qt::WA_OpaquePaintEvent);
    connect(m_pane, &CDiagramPane::markerMoved, this, [this] { OnMarkerMoved(); });
    connect(m_pane, &CDiagramPane::zoomed, this, [this] { update(); });
}

CProfileDiagramView::~CProfileDiagramView() = default;

CDiagramWithText* CProfileDiagramView::Diagram() {
    return m_built ? &m_pane->Diagram() : nullptr;
}

bool CProfileDiagramView::MarkersShown() {
    const CProfileDialogBar* bar = Links().Refs().profileBar;
    return bar && bar->IsMarkerMode() != 0;
}

std::vector<std::string> CProfileDiagramView::CurveNames() const {
    std::vector<std::string> names;
    for (const ProfileCurve& curve : m_curves)
        names.push_back(curve.name);
    return names;
}

// ---- building ----

void CProfileDiagramView::OnInitialUpdate() {
    CRecordingView::OnInitialUpdate();
    (void)Rebuild(true, true, false);
}

bool CProfileDiagramView::Rebuild(bool resetZoom, bool resetMarkers, bool quiet) {
    CViewDocumentLinks& links = Links();
    if (!ProfileLinksReady(links)) {
        ReportError(QuietIf(quiet, kProfilePaneUnbound));
        return false;
    }
    LockDocument();
    CDiagramWithText& chart = m_pane->Diagram();
    ProfileDiagramInput in;
    if (m_built)
        in.memory = RememberProfileDiagram(chart, resetZoom, resetMarkers);
    m_built = false;
    m_curves.clear();
    const ProfileImage image = ReadProfileImage(links);
    const std::vector<ProfileChannel> shown = ReadShownChannels(links);
    ShownProfiles profiles;
    bool ok = true;
    if (!shown.empty()) {
        ok = m_line.knots.size() >= 2;
        if (ok) {
            profiles = ComputeShownProfiles(links, m_line, image);
            ok = profiles.complete;
        }
    }
    if (ok) {
        in.curves = profiles.curves;
        in.step = profiles.step;
        in.fullScale = image.twelveBit ? 4096 : 256;
        in.markersShown = MarkersShown();
        in.markerMode = m_markerMode;
        ok = BuildProfileDiagram(chart, in, quiet);
    } else {
        chart.Clear();
    }
    m_built = ok;
    if (ok) {
        m_curves = std::move(profiles.curves);
        for (ProfileCurve& curve : m_curves)
            curve.values.clear();
    }
    m_channels = links.ImageInfo().GetChannels();
    UnlockDocument();
    PlaceDiagramWindow();
    m_pane->RedrawAll();
    if (ok && in.markersShown && m_display)
        m_display->PostProfileCommand(RecordingViewProfileCommand::kMarkersMoved);
    return ok;
}

void CProfileDiagramView::SetLine(const ProfileLine& line) {
    m_line = line;
    (void)Rebuild(true, false, false);
    update();
    repaint();
}

void CProfileDiagramView::Refresh() {
    (void)Rebuild(false, false, true);
    update();
}

void CProfileDiagramView::Autozoom() {
    (void)Rebuild(true, false, false);
    update();
}

void CProfileDiagramView::SetMarkerMode(std::int32_t mode) {
    m_markerMode = mode;
    if (CDiagramWithText* chart = Diagram(); chart && Links().Refs().profileBar) {
        ApplyProfileMarkerMode(*chart, MarkersShown(), mode);
        if (mode == ProfileMarkerMode::kMarker1)
            chart->KeepLeftMarkerInView();
        else if (mode == ProfileMarkerMode::kMarker2)
            chart->KeepRightMarkerInView();
    }
    PlaceDiagramWindow();
    m_pane->RedrawAll();
    update();
}

std::optional<ProfileMarks> CProfileDiagramView::GetMarkers() {
    const CDiagramWithText* chart = Diagram();
    if (!chart || !Links().Refs().profileBar)
        return std::nullopt;
    const std::optional<MarkerDistances> at = ProfileMarkerDistances(*chart);
    if (!at)
        return std::nullopt;
    const bool shown = MarkersShown();
    return ProfileMarks{shown, shown, at->first, at->second};
}

void CProfileDiagramView::OnMarkerMoved() {
    CDiagramWithText* chart = Diagram();
    CProfileDialogBar* bar = Links().Refs().profileBar;
    if (chart && bar && m_markerMode != ProfileMarkerMode::kZoom) {
        // The engine may have grabbed the other marker: the bar shows the one dragged.
        if (chart->MouseMode == CDiagram::kMouseLeftMarker &&
            m_markerMode != ProfileMarkerMode::kMarker1) {
            m_markerMode = ProfileMarkerMode::kMarker1;
            (void)bar->SelectMarker1();
        } else if (chart->MouseMode == CDiagram::kMouseRightMarker &&
                   m_markerMode != ProfileMarkerMode::kMarker2) {
            m_markerMode = ProfileMarkerMode::kMarker2;
            (void)bar->SelectMarker2();
        }
    }
    if (m_display)
        m_display->PostProfileCommand(RecordingViewProfileCommand::kMarkersMoved);
    update();
}

std::optional<QSize> CProfileDiagramView::GetMinimumChartSize() {
    CDiagramWithText* chart = Diagram();
    if (!chart)
        return std::nullopt;
    LockDocument();
    chart->SetFontScale(kScreen);
    chart->SetLineScale(kScreen);
    ChartRect minimum;
    const bool measured = chart->CalcMinimumRect(nullptr, minimum, true);
    UnlockDocument();
    if (!measured || minimum.IsEmpty())
        return std::nullopt;
    return QSize(std::min(minimum.Width(), kWidestMinimum), minimum.Height());
}

// ---- layout and drawing ----

CProfileDiagramView::Areas CProfileDiagramView::LayoutAreas(const QRect& rect, double markerScale,
                                                            double legendScale) {
    Areas areas;
    QRect rest = rect;
    CDiagramWithText* chart = Diagram();
    if (chart && MarkersShown()) {
        if (const std::optional<MarkerTableTexts> texts =
                ProfileMarkerTableTexts(*chart, CurveNames())) {
            const FramedCellTable table{texts->cells, texts->measure, TableFont(markerScale)};
            areas.table = MeasureFramedCellTable(table, rect);
            rest.setTop(areas.table.bottom() + 1);
        }
    }
    const std::vector<LegendEntry> legend = ProfileLegendEntries(m_curves, m_channels);
    std::int32_t legendHeight = 0;
    if (!legend.empty())
        legendHeight = QFontMetrics(LegendFont(legendScale)).height();
    std::int32_t minimum = 0;
    if (chart && legendHeight > 0) {
        ChartRect least;
        if (chart->CalcMinimumRect(nullptr, least, true))
            minimum = least.Height();
    }
    if (legendHeight > 0 && legendHeight + minimum < rest.bottom() + 1 - rest.top()) {
        areas.chart = QRect(rest.left(), rest.top(), rest.width(), rest.height() - legendHeight);
        areas.legend = QRect(rest.left(), areas.chart.bottom() + 1, rect.width(), legendHeight);
    } else {
        areas.chart = rest;
        areas.legend = QRect(rest.left(), rest.bottom() + 1, rect.width(), legendHeight);
    }
    return areas;
}

void CProfileDiagramView::PlaceDiagramWindow() {
    const Areas areas = LayoutAreas(rect(), kScreen, kScreen);
    m_tableRect = areas.table;
    m_legendRect = areas.legend;
    m_pane->setGeometry(areas.chart);
    m_pane->setVisible(m_built);
}

bool CProfileDiagramView::DrawParts(QPainter& painter, const QRect& rect, double chartScale,
                                    double markerScale) {
    CDiagramWithText* chart = Diagram();
    if (!chart) {
        if (!IsRecordedPicture(painter))
            painter.fillRect(rect, Qt::white);
        return false;
    }
    const Areas areas = LayoutAreas(rect, markerScale, chartScale);
    bool drawn = true;
    if (!areas.table.isEmpty()) {
        if (const std::optional<MarkerTableTexts> texts =
                ProfileMarkerTableTexts(*chart, CurveNames())) {
            const FramedCellTable table{texts->cells, texts->measure, TableFont(markerScale)};
            drawn = DrawFramedCellTable(painter, table, rect);
        }
    }
    chart->SetFontScale(chartScale);
    chart->SetLineScale(chartScale);
    ChartRect target = ChartRect::FromQRect(areas.chart);
    drawn = chart->Draw(painter, target, true) && drawn;
    chart->SetFontScale(kScreen);
    chart->SetLineScale(kScreen);
    const std::vector<LegendEntry> legend = ProfileLegendEntries(m_curves, m_channels);
    if (!legend.empty() && !areas.legend.isEmpty()) {
        painter.save();
        painter.setFont(LegendFont(chartScale));
        const QFontMetrics metrics(painter.font());
        std::int32_t x = areas.legend.left();
        const bool picture = IsRecordedPicture(painter);
        for (const LegendEntry& entry : legend) {
            const std::int32_t w = metrics.horizontalAdvance(QString::fromStdString(entry.text));
            if (!picture)
                painter.fillRect(QRect(x, areas.legend.top(), w, areas.legend.height()), Qt::white);
            painter.setPen(ColorFromRef(entry.colour));
            DrawTextAt(painter, x, areas.legend.top(), entry.text);
            x += w;
        }
        if (!picture && x <= areas.legend.right())
            painter.fillRect(
                QRect(x, areas.legend.top(), areas.legend.right() + 1 - x, areas.legend.height()),
                Qt::white);
        painter.restore();
    }
    // The chart was laid out for that rectangle: the window's drawing is made for it again.
    m_pane->RedrawAll();
    return drawn;
}

void CProfileDiagramView::OnDraw(QPainter& painter) {
    painter.fillRect(rect(), Qt::white);
    CDiagramWithText* chart = Diagram();
    if (!chart)
        return;
    if (!m_tableRect.isEmpty())
        if (const std::optional<MarkerTableTexts> texts =
                ProfileMarkerTableTexts(*chart, CurveNames())) {
            const FramedCellTable table{texts->cells, texts->measure, TableFont(kScreen)};
            (void)DrawFramedCellTable(painter, table, rect());
        }
    // The chart's window covers its area; this draws what it shows for the view's bitmap.
    painter.drawImage(m_pane->geometry().topLeft(), m_pane->Surface());
    const std::vector<LegendEntry> legend = ProfileLegendEntries(m_curves, m_channels);
    if (legend.empty() || m_legendRect.isEmpty())
        return;
    painter.save();
    painter.setFont(LegendFont(kScreen));
    const QFontMetrics metrics(painter.font());
    std::int32_t x = m_legendRect.left();
    for (const LegendEntry& entry : legend) {
        painter.setPen(ColorFromRef(entry.colour));
        DrawTextAt(painter, x, m_legendRect.top(), entry.text);
        x += metrics.horizontalAdvance(QString::fromStdString(entry.text));
    }
    painter.restore();
}

void CProfileDiagramView::resizeEvent(QResizeEvent* e) {
    CRecordingView::resizeEvent(e);
    PlaceDiagramWindow();
}

void CProfileDiagramView::mousePressEvent(QMouseEvent* e) {
    // The chart's window keeps the left button; the right one zooms out in zoom mode.
    if (e->button() == Qt::RightButton && m_markerMode == ProfileMarkerMode::kZoom) {
        (void)Rebuild(true, false, false);
        update();
        return;
    }
    CRecordingView::mousePressEvent(e);
}

bool CProfileDiagramView::DrawIntoDC(QPainter& painter, const QRect& rect) {
    LockDocument();
    const bool drawn = DrawParts(painter, rect, kScreen, kScreen);
    UnlockDocument();
    return drawn;
}

// ---- printing ----

std::optional<PrintTileInfo> CProfileDiagramView::GetPrintTile(std::int32_t tile,
                                                               const ClipRect& page) {
    const std::optional<QSize> minimum = tile == 0 ? GetMinimumChartSize() : std::nullopt;
    if (!minimum)
        return std::nullopt;
    const auto w = static_cast<std::int32_t>(minimum->width() * kPrintEnlargement);
    const auto h = static_cast<std::int32_t>(minimum->height() * kPrintEnlargement);
    if (w <= 0 || h <= 0)
        return std::nullopt;
    const double s = std::min(static_cast<double>(page.right - page.left) / w,
                              static_cast<double>(page.bottom - page.top) / h);
    const auto left = static_cast<std::int32_t>(
        std::trunc((static_cast<double>(page.left) + page.right - w * s) / 2));
    const auto top = static_cast<std::int32_t>(
        std::trunc((static_cast<double>(page.top) + page.bottom - h * s) / 2));
    PrintTileInfo info;
    info.tile = {left, top, left + w, top + h};
    info.scaleX = info.scaleY = s;
    return info;
}

std::optional<ClipRect> CProfileDiagramView::GetBitmapTile(std::int32_t tile) {
    if (tile != 0)
        return std::nullopt;
    return ClipRect{0, 0, std::max(width(), 1), std::max(height(), 1)};
}

bool CProfileDiagramView::PrintTile(QPainter& painter, std::int32_t tile, const QPoint& origin,
                                    double, double) {
    const std::optional<QSize> minimum = tile == 0 ? GetMinimumChartSize() : std::nullopt;
    if (!minimum)
        return false;
    const QSize size(static_cast<int>(minimum->width() * kPrintEnlargement),
                     static_cast<int>(minimum->height() * kPrintEnlargement));
    // Drawn in its own rectangle, which the caller's mapping scales onto the page.
    CProfileDiagramPrintProperties properties;
    (void)properties.Load();
    LockDocument();
    const bool drawn =
        DrawParts(painter, QRect(origin, size), properties.GetFontScale(0) * kPrintShare,
                  properties.GetFontScale(1) * kPrintShare);
    UnlockDocument();
    return drawn;
}

bool CProfileDiagramView::ShowPrintPropertiesMenu(std::int32_t tile, QWidget* owner,
                                                  std::int32_t screenX, std::int32_t screenY) {
    if (tile != 0)
        return false;
    CProfileDiagramPrintProperties properties;
    (void)properties.Load();
    return properties.ShowContextMenu(owner, screenX, screenY);
}

} // namespace ostra
