// The scatter pane of the histogram display.
#include <data-server/analysis/ui/histogram_scatter_view.h>

#include <data-server/analysis/histogram_scatter_statistics.h>
#include <data-server/display/render/image_painter.h>
#include <data-server/panels/bars/colocalisation_dialog_bar.h>
#include <data-server/panels/bars/histogram_dialog_bar.h>
#include <data-server/panels/bars/zoom_dialog_bar.h>
#include <data-server/printing/chart/chart_painting.h>
#include <data-server/printing/print_property_presets.h>
#include <data-server/recording/image_container.h>
#include <data-server/views/recording_view_owner.h>
#include <data-server/views/ui/frame_command_event.h>
#include <data-server/views/ui/view_rect_qt.h>

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QSize>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <new>

namespace ostra {

CHistogramScatterView::CHistogramScatterView(QWidget* parent) : CHistogramImagePane(true, parent) {}

// The body runs before m_zoom and m_painter are destroyed, so the links let go of both while they
// still exist. Testing m_painter is enough, because OnInitialUpdate installs the two together or
// neither.
CHistogramScatterView::~CHistogramScatterView() {
    // The links outlive the painter and zoom state they point at: back to the document's.
    if (m_painter && Links().Owner()) {
        Links().BindPainter(Links().Owner()->GetPainter());
        Links().SetZoomBar(Links().Owner()->GetViewReferences().zoomBar);
    }
}

namespace {

constexpr double kScreenFonts = -1.0;
// The printed axes' fonts: half the screen's, in proportion to the page.
constexpr double kHistogramScatterViewPrintFontShare = 0.5;

// A missing container or a channel outside the image counts as narrow. The sign is tested before
// the cast, which would turn -1 into a huge index.
bool HasWideSamples(CImageContainer* container, std::int32_t channel) {
    return container && channel >= 0 &&
           std::uint32_t(channel) < container->GetDimensions().channels &&
           SampleTypeToBytes(container->GetDimensions().GetSampleType(channel)) >= 2;
}

// A painter on a screen-like device, for the axes' measurements.
struct MeasuringPainter {
    // The order of the two members matters: the image is built before the painter that opens on it
    // and destroyed after it.
    QImage device{1, 1, QImage::Format_RGB32};
    QPainter painter{&device};
};

} // namespace

// Measuring, painting and printing share m_axes, and each calls this first with its own font
// scale, so a scale left by a print does not reach the screen. Without a bar both channels fall
// back to 0 and both titles stay empty.
void CHistogramScatterView::TakeAxes(double fontScale) {
    const CHistogramDialogBar* bar = Bar();
    const auto name = [bar](std::int32_t channel) {
        if (!bar || channel < 0 || std::size_t(channel) >= bar->ChannelNames().size())
            return std::string();
        return bar->ChannelNames()[std::size_t(channel)];
    };
    const std::int32_t first = bar ? bar->Source1Channel() : 0;
    const std::int32_t second = bar ? bar->Source2Channel() : 0;
    CImageContainer* container = Links().GetImageContainer();
    m_axes.Set(name(first), HasWideSamples(container, first), name(second),
               HasWideSamples(container, second), fontScale);
}

bool CHistogramScatterView::IsFitted() {
    return Links().DisplayKind().GetFitFlag() != 0;
}

QSize CHistogramScatterView::PreferredSize() {
    TakeAxes(kScreenFonts);
    MeasuringPainter measuring;
    return m_axes.NaturalExtent(measuring.painter);
}

std::optional<PrintTileInfo> CHistogramScatterView::GetPrintTile(std::int32_t part,
                                                                 const ClipRect& page) {
    const QRect area = ToQRect(page);
    if (part != 0 || area.isEmpty())
        return std::nullopt;
    const QSize preferred = PreferredSize();
    // The scale is chosen from the extent with screen fonts, the same extent that PrintTile later
    // draws into, so the tile and its drawing agree.
    const double scale = HistogramScatterPrintScale(preferred, area.size());
    const auto width = static_cast<int>(preferred.width() * scale);
    const auto height = static_cast<int>(preferred.height() * scale);
    // The tile at its natural size; the page takes it at the scale.
    PrintTileInfo info;
    // Only the position uses the scaled size. With an area starting at 100 and 1000 wide, a
    // preferred width of 300 and scale 2, the print takes 600, so the tile starts at 100 + 400 / 2
    // = 300 and is still recorded 300 wide.
    info.tile = ToClip(QRect(
        QPoint(area.left() + (area.width() - width) / 2, area.top() + (area.height() - height) / 2),
        preferred));
    info.scaleX = info.scaleY = scale;
    return info;
}

std::optional<ClipRect> CHistogramScatterView::GetBitmapTile(std::int32_t part) {
    if (part != 0)
        return std::nullopt;
    const QSize preferred = PreferredSize();
    return ClipRect{0, 0, preferred.width(), preferred.height()};
}

bool CHistogramScatterView::PrintTile(QPainter& painter, std::int32_t part, const QPoint& origin,
                                      double, double) {
    if (part != 0)
        return false;
    CHistoScatterPrintProperties properties;
    (void)properties.Load();
    // The caller's mapping enlarges the tile onto the page: the texts are laid out at the
    // device's resolution, in fonts of the page's size.
    const QTransform& mapping = painter.worldTransform();
    // The smaller axis factor is taken without its sign, since a mirrored mapping has negative
    // ones, and never below 1, so a reducing mapping leaves the layout as it is.
    const double k = std::max(1.0, std::min(std::abs(mapping.m11()), std::abs(mapping.m22())));
    const QRect square = HistogramSquareIn(QRect(origin, PreferredSize()));
    const QRect target(
        QPoint(int(std::trunc(square.left() * k)), int(std::trunc(square.top() * k))),
        QSize(int(std::trunc(square.width() * k)), int(std::trunc(square.height() * k))));
    painter.save();
    // This undoes the enlargement of the target. With k = 4 a square at 10 with side 300 becomes
    // one at 40 with side 1200, which lands in the old place but is laid out in device steps.
    painter.scale(1 / k, 1 / k);
    // The font scale grows with k as the target does, which keeps the texts in proportion: a
    // setting of 1 with k = 4 gives 1 * 0.5 * 4 = 2.
    const bool drawn = DrawScatter(
        painter, target, properties.GetFontScale(0) * kHistogramScatterViewPrintFontShare * k, true,
        true, true);
    painter.restore();
    return drawn;
}

bool CHistogramScatterView::ShowPrintPropertiesMenu(std::int32_t part, QWidget* owner,
                                                    std::int32_t screenX, std::int32_t screenY) {
    if (part != 0)
        return false;
    CHistoScatterPrintProperties properties;
    (void)properties.Load();
    return properties.ShowContextMenu(owner, screenX, screenY);
}

bool CHistogramScatterView::DrawIntoDC(QPainter& painter, const QRect& rect) {
    return DrawScatter(painter, HistogramSquareIn(rect), kScreenFonts, true, true, false);
}

// After the lock is taken there is no early return: a failed step clears `drawn`, the later steps
// are skipped, and the fit flag and the lock are still given back at the end.
bool CHistogramScatterView::DrawScatter(QPainter& painter, const QRect& rect, double fontScale,
                                        bool withAxes, bool fit, bool asBitmap) {
    if (rect.isEmpty())
        return false;
    LockDocument();
    (void)SelectTile(0);
    IPainterDisplayKind& kind = Links().DisplayKind();
    // The fit flag is kept here and written back after drawing, so a print or a copy leaves the
    // pane's own zoom state as it was.
    const std::int32_t fitFlag = kind.GetFitFlag();
    TakeAxes(fontScale);
    QRect image = rect;
    // A pane that is fitted already stays fitted even when `fit` is false. Without axes the image
    // fills the whole rectangle.
    if (withAxes)
        image = m_axes.ImageRect(painter, rect, fit || fitFlag != 0);
    bool drawn = !image.isEmpty();
    if (drawn && withAxes)
        drawn = m_axes.Draw(painter, rect, image);
    if (drawn) {
        // A recorded picture gets the bitmap even when the caller did not ask for one. A null
        // bitmap makes the whole drawing fail, although the axes are already painted.
        if (asBitmap || IsRecordedPicture(painter)) {
            const QImage bitmap = CreateImageBitmap();
            drawn = !bitmap.isNull();
            if (drawn)
                painter.drawImage(image, bitmap);
        } else {
            // The base class must be named here: this class's own DrawIntoDC calls DrawScatter, so
            // an unqualified call would never end.
            drawn = CHistogramImagePane::DrawIntoDC(painter, image);
        }
    }
    kind.SetFitFlag(fitFlag);
    UnlockDocument();
    return drawn;
}

// A caller's target goes to the base unchanged, with no room taken off for axes. Only a layout for
// the pane itself asks the axes where the image belongs.
bool CHistogramScatterView::RecalcLayout(bool quiet, const QRect* target) {
    if (target)
        return CHistogramImagePane::RecalcLayout(quiet, target);
    TakeAxes(kScreenFonts);
    MeasuringPainter measuring;
    const QRect image = m_axes.ImageRect(measuring.painter, ClientRect(), IsFitted());
    // A pane too small to leave the image any room among the axes is laid out by the base as if
    // there were none.
    if (image.isEmpty())
        return CHistogramImagePane::RecalcLayout(quiet, nullptr);
    return CHistogramImagePane::RecalcLayout(quiet, &image);
}

void CHistogramScatterView::OnDraw(QPainter& painter) {
    CHistogramImagePane::OnDraw(painter);
    if (Tiles().empty())
        return;
    // The axes are set around the first tile as it was laid out, not around a rectangle computed
    // anew, so they meet the image just painted. With no tiles there is nothing to frame and no
    // axes appear.
    const QRect image = ToQRect(Tiles().front());
    TakeAxes(kScreenFonts);
    (void)m_axes.Draw(painter, ClientRect(), image);
}

void CHistogramScatterView::OnInitialUpdate() {
    CRecordingViewXY::OnInitialUpdate();
    std::unique_ptr<CImagePainter> painter(new (std::nothrow) CImagePainter);
    std::unique_ptr<CZoomDialogBar> zoom(new (std::nothrow) CZoomDialogBar);
    // Both objects must exist before either is installed. If one allocation returns null, the
    // other is freed on leaving and the links keep what they had.
    if (painter && zoom) {
        m_painter = std::move(painter);
        m_zoom = std::move(zoom);
        Links().BindPainter(m_painter.get());
        Links().SetZoomBar(m_zoom.get());
    }
    // The format is taken last, once the links hold the painter and zoom state that this pane will
    // draw with.
    TakeDisplayKind();
}

bool CHistogramScatterView::UpdateOverlayState() {
    // Reading the notice comes first and can re-enter this method, when a finished element or a
    // text request applies the bar's tool again.
    const OverlayNotice edit = ReadOverlayNotice();
    CImagePainter* painter = Links().Painter();
    const bool maskChanged = painter && painter->IsWorkBufferChanged();
    const HistogramNotice notice = HistogramScatterChangeNotice(
        IsMaskMode(), maskChanged, edit.changed, edit.capturing, SectionPixels());
    // kPost queues the request and any other notice except kNone runs it before the repaint is
    // asked for.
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
    // Other channels make other value pairs, so the surfaces are invalidated before update()
    // queues the paint.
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
    // The request runs to its end before the format changes below. Outside the scatter mode no
    // statistics are asked for.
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
    // Queued, the request is handled only after control is back in the event loop, when the mask
    // has been cleared.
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
    const std::string text =
        HistogramScatterStatisticsText(AsColocalisationResults(bar->GetScatterResults()),
                                       bar->Source1Channel(), bar->Source2Channel());
    // If the statistics give an empty text, CopyText leaves the clipboard as it is.
    CopyText(text);
}

// The display is the parent widget, and without one the request is dropped. Posting returns at
// once and hands the event to Qt, which deletes it, so it has to come from the heap. The direct
// way finishes the command before returning, but only if the parent is a CRecordingView; another
// parent gets nothing.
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
