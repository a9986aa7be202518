// The histogram's diagram pane: building, drawing, the right button and printing.
#include <data-server/analysis/ui/histogram_diagram_view.h>

#include <data-server/analysis/histogram_diagram.h>
#include <data-server/analysis/histogram_links.h>
#include <data-server/analysis/histogram_source.h>
#include <data-server/core/error_report.h>
#include <data-server/printing/chart/ui/diagram_pane.h>
#include <data-server/printing/print_property_presets.h>
#include <data-server/recording/recording_window_manager.h>

#include <QMouseEvent>
#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace ostra {

namespace {

// The print fonts and lines take half the screen's proportion of the diagram.
constexpr double kHistogramDiagramViewPrintFontShare = 0.5;
constexpr double kHistogramDiagramViewScreenDrawing = -1.0;

} // namespace

CHistogramDiagramView::CHistogramDiagramView(QWidget* parent)
    : CRecordingView(RecordingWindowType::kHistogram, parent), m_pane(new CDiagramPane(this)),
      m_scaling(ReadHistogramScaling()) {
    ClearScrollSizes();
    SetShowScrollBars(false);
}

CHistogramDiagramView::~CHistogramDiagramView() = default;

CDiagramWithText* CHistogramDiagramView::Diagram() {
    return m_built ? &m_pane->Diagram() : nullptr;
}

void CHistogramDiagramView::SetChannel(std::int32_t channel) {
    m_channel = channel;
    (void)BuildDiagram(true, nullptr, -1, -1, false);
}

bool CHistogramDiagramView::SetHistogram(bool resetZoom, std::span<const std::int32_t> bins,
                                         std::int32_t plane, std::int32_t time) {
    const std::vector<std::int32_t> given(bins.begin(), bins.end());
    const bool built = BuildDiagram(resetZoom, &given, plane, time, true);
    m_pane->repaint();
    return built;
}

void CHistogramDiagramView::SetCurveColour(std::uint32_t colour) {
    if (colour == m_colour)
        return;
    m_colour = colour;
    if (m_built && SetHistogramBarColour(m_pane->Diagram(), colour))
        m_pane->RedrawAll();
}

std::optional<std::int32_t> CHistogramDiagramView::AllChannelsMaximum(bool quiet) {
    CViewDocumentLinks& links = Links();
    const HistogramBinOptions options = HistogramBarOptions(links);
    const bool maskMode = HistogramMaskMode(links);
    std::int32_t largest = 0;
    std::vector<std::int32_t> bins;
    for (std::int32_t c = 0; c < links.ImageInfo().GetChannels(); ++c) {
        if (!ComputeDisplayedHistogram(bins, *links.Painter(), *links.GetImageContainer(), c,
                                       options.step, maskMode, quiet))
            return std::nullopt;
        largest = std::max(largest, LargestShownFrequency(bins, options));
    }
    return largest;
}

bool CHistogramDiagramView::BuildDiagram(bool resetZoom, const std::vector<std::int32_t>* bins,
                                         std::int32_t plane, std::int32_t time, bool quiet) {
    CViewDocumentLinks& links = Links();
    if (!HistogramLinksReady(links)) {
        ReportError(QuietIf(quiet, kHistogramPaneUnbound));
        return false;
    }
    LockDocument();
    bool onlyBars = false;
    const auto build = [&] {
        SetHistogramIndices(links, ResolveHistogramSlice(links, plane, time));
        HistogramDiagramInput in;
        in.options = HistogramBarOptions(links);
        if (m_scaling.IsAllChannels()) {
            const std::optional<std::int32_t> all = AllChannelsMaximum(quiet);
            if (!all)
                return false;
            in.allChannelsMaximum = *all;
        }
        std::vector<std::int32_t> own;
        if (!bins) {
            if (!ComputeDisplayedHistogram(own, *links.Painter(), *links.GetImageContainer(),
                                           m_channel, in.options.step, HistogramMaskMode(links),
                                           quiet))
                return false;
            bins = &own;
        }
        in.bins = *bins;
        in.intensityRange = HistogramIntensityRange(links.ImageInfo().GetSampleType(m_channel));
        in.planePixels = HistogramPlanePixels(links);
        in.scaling = m_scaling;
        in.channelName = HistogramChannelName(links, m_channel);
        in.barColour = m_colour;
        in.resetZoom = resetZoom;
        m_built = true;
        return BuildHistogramDiagram(m_pane->Diagram(), in, quiet, &onlyBars);
    };
    const bool built = build();
    UnlockDocument();
    // New frequencies under the same axes and texts: the plot alone is drawn again.
    if (built && onlyBars)
        m_pane->RedrawData();
    else
        m_pane->RedrawAll();
    return built;
}

std::optional<QRect> CHistogramDiagramView::GetMinimumRect() {
    CDiagramWithText* diagram = Diagram();
    if (!diagram)
        return std::nullopt;
    LockDocument();
    ChartRect minimum;
    const bool measured = diagram->CalcMinimumRect(nullptr, minimum, true);
    UnlockDocument();
    if (!measured || minimum.IsEmpty())
        return std::nullopt;
    // The whole minimum: the chart engine enlarges a narrower rectangle to its labels' room,
    // so that a pane of less would cut the diagram off on the right.
    return QRect(0, 0, minimum.Width(), minimum.Height());
}

// ---- drawing ----

void CHistogramDiagramView::resizeEvent(QResizeEvent* e) {
    CRecordingView::resizeEvent(e);
    m_pane->setGeometry(rect());
}

void CHistogramDiagramView::OnDraw(QPainter& painter) {
    // The diagram window covers the pane; this draws what it shows for the view's bitmap.
    painter.fillRect(rect(), Qt::white);
    painter.drawImage(QPoint(), m_pane->Surface());
}

void CHistogramDiagramView::mousePressEvent(QMouseEvent* e) {
    // The diagram window keeps the left button for its zoom and passes the others on.
    if (e->button() == Qt::RightButton) {
        (void)BuildDiagram(true, nullptr, -1, -1, false);
        update();
        return;
    }
    CRecordingView::mousePressEvent(e);
}

bool CHistogramDiagramView::DrawScaled(QPainter& painter, const QRect& rect, double scale) {
    CDiagramWithText* diagram = Diagram();
    if (!diagram || rect.isEmpty())
        return false;
    LockDocument();
    bool drawn = false;
    if (scale < 0) {
        drawn = diagram->DrawBuffered(painter, ChartRect::FromQRect(rect), true);
    } else {
        // Texts are laid out at the device's resolution, not at the rectangle's: a page or a
        // picture that the caller's mapping enlarges gets fonts of its own size, spaced as
        // fonts of that size are, in the same proportion to the diagram.
        const QTransform& mapping = painter.worldTransform();
        const double k = std::max(1.0, std::min(std::abs(mapping.m11()), std::abs(mapping.m22())));
        diagram->SetFontScale(scale * k);
        diagram->SetLineScale(scale * k);
        ChartRect target =
            ChartRect::FromQRect(QRect(QPoint(static_cast<int>(std::trunc(rect.left() * k)),
                                              static_cast<int>(std::trunc(rect.top() * k))),
                                       QSize(static_cast<int>(std::trunc(rect.width() * k)),
                                             static_cast<int>(std::trunc(rect.height() * k)))));
        painter.save();
        painter.scale(1 / k, 1 / k);
        drawn = diagram->Draw(painter, target, true);
        painter.restore();
        diagram->SetFontScale(kHistogramDiagramViewScreenDrawing);
        diagram->SetLineScale(kHistogramDiagramViewScreenDrawing);
    }
    UnlockDocument();
    // The diagram was laid out for that rectangle: the window's drawing and its mouse mapping
    // are made for the window again.
    m_pane->RedrawAll();
    return drawn;
}

bool CHistogramDiagramView::DrawIntoDC(QPainter& painter, const QRect& rect) {
    return DrawScaled(painter, rect, kHistogramDiagramViewScreenDrawing);
}

// ---- printing ----

std::optional<PrintTileInfo> CHistogramDiagramView::GetPrintTile(std::int32_t tile,
                                                                 const ClipRect& page) {
    const std::optional<QRect> minimum = tile == 0 ? GetMinimumRect() : std::nullopt;
    if (!minimum)
        return std::nullopt;
    const double w = minimum->width();
    const double h = minimum->height();
    const double s = std::min(static_cast<double>(page.right - page.left) / w,
                              static_cast<double>(page.bottom - page.top) / h);
    const auto left = static_cast<std::int32_t>(
        std::trunc((static_cast<double>(page.left) + page.right - w * s) / 2));
    const auto top = static_cast<std::int32_t>(
        std::trunc((static_cast<double>(page.top) + page.bottom - h * s) / 2));
    PrintTileInfo info;
    info.tile = {left, top, left + minimum->width(), top + minimum->height()};
    info.scaleX = info.scaleY = s;
    return info;
}

std::optional<ClipRect> CHistogramDiagramView::GetBitmapTile(std::int32_t tile) {
    const std::optional<QRect> minimum = tile == 0 ? GetMinimumRect() : std::nullopt;
    if (!minimum)
        return std::nullopt;
    return ClipRect{0, 0, minimum->width(), minimum->height()};
}

bool CHistogramDiagramView::PrintTile(QPainter& painter, std::int32_t tile, const QPoint& origin,
                                      double, double) {
    const std::optional<QRect> minimum = tile == 0 ? GetMinimumRect() : std::nullopt;
    if (!minimum)
        return false;
    // The diagram is drawn in its own rectangle, which the caller's mapping scales onto the page:
    // half the screen's fonts in proportion, whatever the scale.
    CHistoDiagramPrintProperties properties;
    (void)properties.Load();
    return DrawScaled(painter, QRect(origin, minimum->size()),
                      properties.GetFontScale(0) * kHistogramDiagramViewPrintFontShare);
}

bool CHistogramDiagramView::ShowPrintPropertiesMenu(std::int32_t tile, QWidget* owner,
                                                    std::int32_t screenX, std::int32_t screenY) {
    if (tile != 0)
        return false;
    CHistoDiagramPrintProperties properties;
    (void)properties.Load();
    return properties.ShowContextMenu(owner, screenX, screenY);
}

} // namespace ostra
