// The scatter pane of the histogram display.
#include <data-server/analysis/ui/histogram_scatter_view.h>

#include <data-server/analysis/histogram_scatter_statistics.h>
#include <data-server/display/render/image_painter.h>
#include <data-server/panels/bars/colocalisation_dialog_bar.h>
#include <data-server/panels/bars/histogram_dialog_bar.h>
#include <data-server/panels/bars/zoom_dialog_bar.h>
#include <data-server/views/recording_view_owner.h>
#include <data-server/views/ui/frame_command_event.h>
#include <data-server/views/ui/view_rect_qt.h>

#include <QCoreApplication>

#include <QRect>
#include <QSize>

#include <new>

namespace ostra {

CHistogramScatterView::CHistogramScatterView(QWidget* parent) : CHistogramImagePane(true, parent) {}

CHistogramScatterView::~CHistogramScatterView() {
    // The links outlive the painter and zoom state they point at: back to the document's.
    if (m_painter && Links().Owner()) {
        Links().BindPainter(Links().Owner()->GetPainter());
        Links().SetZoomBar(Links().Owner()->GetViewReferences().zoomBar);
    }
}

namespace {

constexpr int kScatterSide = 256;

} // namespace

QSize CHistogramScatterView::PreferredSize() {
    return {kScatterSide, kScatterSide};
}

std::optional<PrintTileInfo> CHistogramScatterView::GetPrintTile(std::int32_t part,
                                                                 const ClipRect& page) {
    const QRect area = ToQRect(page);
    if (part != 0 || area.isEmpty())
        return std::nullopt;
    const double scale = HistogramScatterPrintScale(PreferredSize(), area.size());
    const auto side = static_cast<int>(kScatterSide * scale);
    PrintTileInfo info;
    info.tile = ToClip(QRect(area.left() + (area.width() - side) / 2,
                             area.top() + (area.height() - side) / 2, side, side));
    info.scaleX = info.scaleY = scale;
    return info;
}

bool CHistogramScatterView::DrawIntoDC(QPainter& painter, const QRect& rect) {
    return CHistogramImagePane::DrawIntoDC(painter, HistogramSquareIn(rect));
}

void CHistogramScatterView::OnInitialUpdate() {
    CRecordingViewXY::OnInitialUpdate();
    std::unique_ptr<CImagePainter> painter(new (std::nothrow) CImagePainter);
    std::unique_ptr<CZoomDialogBar> zoom(new (std::nothrow) CZoomDialogBar);
    if (painter && zoom) {
        m_painter = std::move(painter);
        m_zoom = std::move(zoom);
        Links().BindPainter(m_painter.get());
        Links().SetZoomBar(m_zoom.get());
    }
    TakeDisplayKind();
}

bool CHistogramScatterView::UpdateOverlayState() {
    const OverlayNotice edit = ReadOverlayNotice();
    CImagePainter* painter = Links().Painter();
    const bool maskChanged = painter && painter->IsWorkBufferChanged();
    const HistogramNotice notice = HistogramScatterChangeNotice(
        IsMaskMode(), maskChanged, edit.changed, edit.capturing, SectionPixels());
    if (notice != HistogramNotice::kNone)
        RequestStatistics(notice == HistogramNotice::kPost);
    const bool redrawn = InvalidateOverlayChanges();
    update();
    return redrawn;
}

void CHistogramScatterView::ApplyColours() {
    if (CHistogramDialogBar* bar = Bar())
        Links().Overlay().SetColor(bar->GetDrawingColor(), true);
    Links().Draw().InvalidateSurfaces();
    update();
}

void CHistogramScatterView::ApplyScatterChannels() {
    CHistogramDialogBar* bar = Bar();
    if (!bar)
        return;
    IPainterOptionsA& options = Links().OptionsA();
    options.SetFirstChannel(bar->Source1Channel());
    options.SetSecondChannel(bar->Source2Channel());
    Links().Draw().InvalidateSurfaces();
    update();
}

void CHistogramScatterView::ApplyMaskColour() {
    if (CHistogramDialogBar* bar = Bar())
        Links().OptionsA().SetPairMaskColor(bar->GetMaskColor());
    Links().Draw().InvalidateSurfaces();
    update();
}

void CHistogramScatterView::OnMaskModeChanged() {
    if (CHistogramDialogBar* bar = Bar(); bar && bar->IsScatterMode() != 0)
        RequestStatistics(false);
    TakeDisplayKind();
    Links().Draw().InvalidateSurfaces();
    update();
}

void CHistogramScatterView::ClearMask() {
    ApplyDisplayKind();
    if (CImagePainter* painter = Links().Painter())
        (void)painter->ClearWorkBuffer();
    RequestStatistics(true);
    InvalidateClient(true);
}

void CHistogramScatterView::DeleteElements() {
    // The overlay asks before it removes everything when nothing is selected.
    (void)Links().Overlay().RemoveElement();
    (void)UpdateOverlayState();
    update();
}

void CHistogramScatterView::Redraw(std::int32_t plane, std::int32_t time) {
    SetPlaneIndex(plane);
    SetTimeIndex(time);
    Links().Draw().InvalidateSurfaces();
    update();
}

void CHistogramScatterView::CopyStatistics() {
    const CHistogramDialogBar* bar = Bar();
    if (!bar)
        return;
    const CHistogramDialogBar::ScatterResults& r = bar->GetScatterResults();
    ColocalisationResults results;
    results.area = r.area;
    results.standardDeviation1 = r.deviation1;
    results.standardDeviation2 = r.deviation2;
    results.mean1 = r.mean1;
    results.mean2 = r.mean2;
    results.matchingPixels = r.matching;
    results.differingPixels = r.differing;
    const std::string text =
        HistogramScatterStatisticsText(results, bar->Source1Channel(), bar->Source2Channel());
    CopyText(text);
}

void CHistogramScatterView::RequestStatistics(bool post) {
    QWidget* display = parentWidget();
    if (!display)
        return;
    if (post)
        QCoreApplication::postEvent(display,
                                    new CFrameCommandEvent(kHistogramScatterStatisticsCommand));
    else if (auto* view = dynamic_cast<CRecordingView*>(display))
        (void)view->OnCommand(kHistogramScatterStatisticsCommand, 0);
}

} // namespace ostra
