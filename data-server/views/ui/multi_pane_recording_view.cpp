// The multi-pane view of the analysis displays.
#include <data-server/views/ui/multi_pane_recording_view.h>

#include <data-server/core/error_report.h>
#include <data-server/views/tile_layout.h>
#include <data-server/views/ui/pane_splitter_drag.h>
#include <data-server/views/ui/pane_widget.h>
#include <data-server/views/ui/svg_picture.h>
#include <data-server/views/ui/view_rect_qt.h>
#include <platform/ui/clipboard.h>

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace ostra {

namespace {

// One picture unit per tenth of a pixel, as the clipboard's pictures are sized.
constexpr std::int32_t kPictureUnitsPerPixel = 10;
// More tiles than a pane lays out: a pane that keeps answering ends here.
constexpr std::int32_t kMostPaneTiles = 4096;

// The commands of the overlay bar that the overlay pane takes, as ranges of ids.
struct ForwardedRange {
    std::int32_t first;
    std::int32_t last;
};
constexpr ForwardedRange kOverlayPaneCommands[] = {
    {1016, 1026}, // the drawing tools
    {1027, 1027}, // text tool
    {1028, 1028}, // delete
    {1029, 1029}, // colour
    {1030, 1030}, // measure
    {1031, 1031}, // hide the overlay
    {1034, 1034}, // scale-bar tool
    {1035, 1040}, // line widths
    {4060, 4060}, // font and text field
    {1002, 1002}, // show or hide the overlay bar
    {9615, 9619}, // copy, cut, paste, undo paste, extract the sub-stack
};

bool IsOverlayPaneCommand(std::int32_t id) {
    for (const ForwardedRange& range : kOverlayPaneCommands)
        if (id >= range.first && id <= range.last)
            return true;
    return false;
}

// `r` relative to `from` mapped into `to`, edge by edge.
QRect MapInto(const QRect& r, const QRect& from, const QRect& to) {
    const auto edge = [](int v, int origin, int length, int target, int targetLength) {
        return target + MulDiv(v - origin, targetLength, length);
    };
    const int left = edge(r.left(), from.left(), from.width(), to.left(), to.width());
    const int top = edge(r.top(), from.top(), from.height(), to.top(), to.height());
    const int right = edge(r.left() + r.width(), from.left(), from.width(), to.left(), to.width());
    const int bottom = edge(r.top() + r.height(), from.top(), from.height(), to.top(), to.height());
    return {left, top, right - left, bottom - top};
}

} // namespace

CMultiPaneRecordingView::CMultiPaneRecordingView(std::int32_t windowType, QWidget* parent)
    : CRecordingViewWithZoom(windowType, parent),
      m_drag(std::make_unique<CPaneSplitterDrag>(*this)) {
    SetShowScrollBars(false);
    // The panes and bars cover the client area: nothing to erase beneath them.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
}

CMultiPaneRecordingView::~CMultiPaneRecordingView() {
    if (m_layout)
        m_layout->DestroyWindows();
    m_layout.reset();
}

CPaneLayout& CMultiPaneRecordingView::CreatePaneLayout() {
    m_drag->Cancel();
    m_layout = std::make_unique<CPaneLayout>();
    return *m_layout;
}

IPaneWindow* CMultiPaneRecordingView::AddPane(QWidget* widget) {
    m_panes.push_back(std::make_unique<CPaneWidget>(widget));
    return m_panes.back().get();
}

ClipRect CMultiPaneRecordingView::ClientArea() const {
    return ToClip(QRect(QPoint(), size()));
}

void CMultiPaneRecordingView::LayoutPanes() {
    if (m_layout)
        m_layout->ShowWindows(ClientArea(), true);
}

std::vector<CRecordingView*> CMultiPaneRecordingView::ViewPanes(bool visibleOnly) const {
    std::vector<CRecordingView*> panes;
    if (!m_layout)
        return panes;
    for (std::int32_t n = 0;; ++n) {
        const auto* window = dynamic_cast<const CPaneWidget*>(m_layout->GetNthWindow(n));
        if (!window)
            break;
        auto* view = dynamic_cast<CRecordingView*>(window->Widget());
        if (!view)
            continue;
        if (visibleOnly && (view->isHidden() || view->geometry().isEmpty()))
            continue;
        panes.push_back(view);
    }
    return panes;
}

const QWidget* CMultiPaneRecordingView::DragBar() const {
    return m_drag->Bar();
}

bool CMultiPaneRecordingView::IsDraggingSplitter() const {
    return m_drag->IsDragging();
}

QRect CMultiPaneRecordingView::PanesUnion() const {
    QRect panes;
    for (const CRecordingView* pane : PrintPanes())
        panes |= pane->geometry();
    return panes;
}

// ---- drawing and size ----

void CMultiPaneRecordingView::OnDraw(QPainter& painter) {
    if (!m_layout || !m_layout->HasVisible()) {
        CRecordingViewWithZoom::OnDraw(painter);
        return;
    }
    DrawPaneSplitters(painter, palette(), *m_layout, ClientArea());
}

void CMultiPaneRecordingView::resizeEvent(QResizeEvent* e) {
    CRecordingViewWithZoom::resizeEvent(e);
    LayoutPanes();
}

bool CMultiPaneRecordingView::ZoomFrame(bool redraw, std::int32_t step, std::int32_t exponent) {
    const bool fitted = CRecordingViewWithZoom::ZoomFrame(false, step, exponent);
    LayoutPanes();
    if (redraw) {
        update();
        repaint();
    }
    return fitted;
}

void CMultiPaneRecordingView::OnFrameClosing() {
    CRecordingViewWithZoom::OnFrameClosing();
    for (CRecordingView* pane : ViewPanes(false))
        pane->OnFrameClosing();
}

// ---- the splitter drag ----

void CMultiPaneRecordingView::mousePressEvent(QMouseEvent* e) {
    CRecordingViewWithZoom::mousePressEvent(e);
    if (m_layout && e->button() == Qt::LeftButton)
        (void)m_drag->Press(*m_layout, e->position().toPoint(), ClientArea());
}

void CMultiPaneRecordingView::mouseMoveEvent(QMouseEvent* e) {
    CRecordingViewWithZoom::mouseMoveEvent(e);
    if (m_layout)
        m_drag->Move(*m_layout, e->position().toPoint(), e->buttons() & Qt::LeftButton,
                     ClientArea());
}

void CMultiPaneRecordingView::mouseReleaseEvent(QMouseEvent* e) {
    CRecordingViewWithZoom::mouseReleaseEvent(e);
    if (m_layout && m_drag->Release(*m_layout, e->position().toPoint(), ClientArea())) {
        LayoutPanes();
        update();
    }
}

// ---- commands ----

bool CMultiPaneRecordingView::OnCommand(std::int32_t id, std::int32_t notification) {
    if (id == RecordingViewCommand::kCopyToClipboard) {
        CopyViewToClipboard();
        return true;
    }
    if (IsOverlayPaneCommand(id)) {
        if (CRecordingView* pane = GetOverlayPane())
            (void)pane->OnCommand(id, notification);
        return true;
    }
    return CRecordingViewWithZoom::OnCommand(id, notification);
}

// ---- composite pictures ----

template <class Has>
std::optional<CMultiPaneRecordingView::PaneTile>
CMultiPaneRecordingView::FindPaneTile(std::int32_t k, const Has& has) const {
    if (k < 0)
        return std::nullopt;
    std::int32_t count = 0;
    for (CRecordingView* pane : PrintPanes())
        for (std::int32_t j = 0; j < kMostPaneTiles && has(*pane, j); ++j, ++count)
            if (count == k)
                return PaneTile{pane, j};
    return std::nullopt;
}

std::optional<PrintTileInfo> CMultiPaneRecordingView::GetPrintTile(std::int32_t tile,
                                                                   const ClipRect& page) {
    const QRect panes = PanesUnion();
    if (panes.isEmpty())
        return std::nullopt;
    const std::optional<PaneTile> found =
        FindPaneTile(tile, [&](CRecordingView& pane, std::int32_t j) {
            return pane.GetPrintTile(j, page).has_value();
        });
    if (!found)
        return std::nullopt;
    const QRect share = MapInto(found->pane->geometry(), panes, ToQRect(page));
    return found->pane->GetPrintTile(found->tile, ToClip(share));
}

// The panes' tiles for pictures are counted as their bitmap tiles, which the enhanced pictures
// and the standard picture draw with PrintTile.
std::optional<ClipRect> CMultiPaneRecordingView::GetBitmapTile(std::int32_t tile) {
    const std::optional<PaneTile> found =
        FindPaneTile(tile, [](CRecordingView& pane, std::int32_t j) {
            return pane.GetBitmapTile(j).has_value();
        });
    if (!found)
        return std::nullopt;
    return found->pane->GetBitmapTile(found->tile);
}

bool CMultiPaneRecordingView::PrintTile(QPainter& painter, std::int32_t tile, const QPoint& origin,
                                        double scaleX, double scaleY) {
    const std::optional<PaneTile> found =
        FindPaneTile(tile, [](CRecordingView& pane, std::int32_t j) {
            return pane.GetBitmapTile(j).has_value();
        });
    return found && found->pane->PrintTile(painter, found->tile, origin, scaleX, scaleY);
}

QImage CMultiPaneRecordingView::CreateViewBitmap(bool dib) {
    QImage bitmap(size(), dib ? QImage::Format_RGB888 : QImage::Format_RGB32);
    if (bitmap.isNull())
        return {};
    bitmap.fill(Qt::white);
    QPainter painter(&bitmap);
    for (CRecordingView* pane : PrintPanes()) {
        const QImage part = pane->CreateViewBitmap(dib);
        if (part.isNull())
            break;
        painter.drawImage(pane->geometry().topLeft(), part);
    }
    return bitmap;
}

bool CMultiPaneRecordingView::DrawIntoDC(QPainter& painter, const QRect& rect) {
    const QRect panes = PanesUnion();
    if (rect.isEmpty() || panes.isEmpty())
        return false;
    QRect target = rect;
    if (KeepsAspectRatio()) {
        if (std::int64_t{panes.width()} * rect.height() <
            std::int64_t{panes.height()} * rect.width()) {
            const int width = MulDiv(rect.height(), panes.width(), panes.height());
            target =
                QRect(rect.left() + (rect.width() - width) / 2, rect.top(), width, rect.height());
        } else {
            const int height = MulDiv(rect.width(), panes.height(), panes.width());
            target =
                QRect(rect.left(), rect.top() + (rect.height() - height) / 2, rect.width(), height);
        }
    }
    for (CRecordingView* pane : PrintPanes())
        (void)pane->DrawIntoDC(painter, MapInto(pane->geometry(), panes, target));
    return true;
}

std::optional<std::string> CMultiPaneRecordingView::AppendIntensityText() {
    for (CRecordingView* pane : ViewPanes(false))
        if (std::optional<std::string> text = pane->AppendIntensityText())
            return text;
    return std::nullopt;
}

bool CMultiPaneRecordingView::GetVoxelAtPoint(const QPoint& point,
                                              CRecordingViewState::Position& voxel) {
    for (CRecordingView* pane : ViewPanes(false))
        if (pane->GetVoxelAtPoint(pane->mapFrom(this, point), voxel))
            return true;
    return false;
}

bool CMultiPaneRecordingView::DrawPanesPicture(QPainter& painter, const QRect& panes) {
    bool drawn = false;
    const QRect unionAtOrigin(QPoint(), panes.size());
    for (CRecordingView* pane : PrintPanes()) {
        const QRect share = MapInto(pane->geometry(), panes, unionAtOrigin);
        for (std::int32_t j = 0; j < kMostPaneTiles; ++j) {
            const std::optional<PrintTileInfo> info = pane->GetPrintTile(j, ToClip(share));
            if (!info)
                break;
            // The tile in picture units, grown by its scales.
            const double left = static_cast<double>(info->tile.left) * kPictureUnitsPerPixel;
            const double top = static_cast<double>(info->tile.top) * kPictureUnitsPerPixel;
            const double right =
                left + (static_cast<double>(info->tile.right) * kPictureUnitsPerPixel - left) *
                           info->scaleX;
            const double bottom =
                top + (static_cast<double>(info->tile.bottom) * kPictureUnitsPerPixel - top) *
                          info->scaleY;
            const QRectF placed(QPointF(std::trunc(left), std::trunc(top)),
                                QPointF(std::trunc(right), std::trunc(bottom)));
            // The pane draws its tile at its bitmap size: scaled onto the placed rectangle.
            const std::optional<ClipRect> natural = pane->GetBitmapTile(j);
            if (!natural || RectIsEmpty(*natural) || placed.isEmpty())
                continue;
            painter.save();
            painter.translate(placed.topLeft());
            painter.scale(placed.width() / RectWidth(*natural),
                          placed.height() / RectHeight(*natural));
            drawn |= pane->PrintTile(painter, j, QPoint(), info->scaleX * kPictureUnitsPerPixel,
                                     info->scaleY * kPictureUnitsPerPixel);
            painter.restore();
        }
    }
    return drawn;
}

void CMultiPaneRecordingView::CopyPanesAsMetafile() {
    LockDocument();
    const QRect panes = PanesUnion();
    if (!panes.isEmpty()) {
        SvgPictureFrame frame;
        frame.drawing = QRect(0, 0, panes.width() * kPictureUnitsPerPixel,
                              panes.height() * kPictureUnitsPerPixel);
        frame.hundredthsMm = frame.drawing.size();
        PutPictureOnClipboard(DrawSvgPicture(
            frame, [&](QPainter& painter) { return DrawPanesPicture(painter, panes); }));
    }
    UnlockDocument();
}

void CMultiPaneRecordingView::PutPictureOnClipboard(const std::optional<QByteArray>& svg) {
    platform::CClipboard& clipboard = platform::CClipboard::Current();
    const bool opened = svg && clipboard.Open(this);
    if (opened && clipboard.Empty() && clipboard.SetData(QString::fromLatin1(kSvgMimeType), *svg))
        CopyToClipboard();
    else
        ReportError(MultiPaneError::kLowMemory);
    if (opened)
        clipboard.Close();
}

} // namespace ostra
