// The topography diagram panes' common frame: building, drawing, the mouse, printing.
#include <data-server/analysis/topography/ui/topography_diagram_view.h>

#include <data-server/analysis/topography/topography_diagrams.h>
#include <data-server/analysis/topography/topography_images.h>
#include <data-server/display/analysis/channel_histograms.h>
#include <data-server/display/display_format.h>
#include <data-server/panels/bars/topography_dialog_bar.h>
#include <data-server/printing/chart/diagram_with_text.h>
#include <data-server/printing/print_property_presets.h>

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <functional>

namespace ostra {

namespace {

// Holds one diagram and serves it to the screen, to mouse handling, to printing and to copying.
// Derived panes build it through BuildDiagram and hand it to InstallDiagram, which carries mouse
// mode, marker visibility and, on request, the zoom over from the old one. Painting places an
// optional header above the diagram and remembers where the diagram starts, and the mouse handlers
// depend on that origin. Marker changes go to the parent view as queued commands. Since the same
// diagram object is used for paper and screen, printing sets its font and line scales back
// afterwards.
constexpr double kTopographyDiagramViewScreen = -1.0;
constexpr double kTopographyDiagramViewPrintFontShare = 0.5;
constexpr double kMinimumEnlargement = 1.5;
constexpr QSize kSizeWithoutDiagram{300, 180};
// A 300 x 180 pane gives a print extent of 3000 x 1800 units with a scale of 10.
constexpr std::int32_t kPrintExtentScale = 10;

// The display image's plane: plane mode 0 (x, y) at time point and plane 0.
struct FirstPlaneFormat final : CDisplayFormat {
    FirstPlaneFormat() { m_formatWord = 0; }
    void OnFormatChanged(bool) override {}
};

} // namespace

CTopographyDiagramView::CTopographyDiagramView(std::int32_t windowType, QWidget* parent)
    : CRecordingView(windowType, parent) {
    ClearScrollSizes();
    SetShowScrollBars(false);
    // Without tracking, Qt sends move events only while a button is held, and the cursor could not
    // change over a marker.
    setMouseTracking(true);
}

CTopographyDiagramView::~CTopographyDiagramView() = default;

// A pane that does not override this never gets a diagram: ensureDiagram fails and the pane is
// painted white.
bool CTopographyDiagramView::BuildDiagram(bool, bool) {
    return false;
}

// A pane that shows markers has to override this and shrink the rectangle to the header's height.
// Returned unchanged, it would count as a header filling the whole area and leave no room for the
// diagram.
bool CTopographyDiagramView::DrawHeader(QPainter&, QRect&, bool, double, bool) {
    return true;
}

// Rebuilds with the zoom kept, for data that changed under the same view.
void CTopographyDiagramView::RefreshDiagram() {
    (void)BuildDiagram(false, false);
    update();
}

void CTopographyDiagramView::SetProfileLine(double x1, double y1, double x2, double y2) {
    m_profileLine = {x1, y1, x2, y2};
    (void)BuildDiagram(true, false);
    // repaint() paints at once, where update() would wait for the event loop and merge several
    // requests.
    repaint();
}

CImageContainer* CTopographyDiagramView::DisplayImage() {
    return GetTopographyDisplayImage(Links().Objects(), false);
}

CTopographyDialogBar* CTopographyDiagramView::Bar() {
    return Links().Refs().topographyBar;
}

bool CTopographyDiagramView::IsMeasureMode() {
    const CTopographyDialogBar* bar = Bar();
    return bar != nullptr && bar->IsMeasureMode() != 0;
}

void CTopographyDiagramView::NotifyMarkersChanged() {
    // The view takes the positions on the next turn of the event loop, as a posted command.
    QWidget* parent = parentWidget();
    if (parent == nullptr)
        return;
    // Either widget may be destroyed before the queued call runs, so both are held by QPointer and
    // tested on arrival.
    QMetaObject::invokeMethod(
        parent,
        [parent = QPointer<QWidget>(parent), self = QPointer<CTopographyDiagramView>(this)] {
            if (!parent || !self)
                return;
            if (auto* view = dynamic_cast<CRecordingView*>(parent.data()))
                (void)view->OnCommand(TopographyPaneCommand::kMarkersChanged, 0);
        },
        Qt::QueuedConnection);
}

// Takes ownership of the new diagram. A null one still replaces the old, so after a failed build
// no outdated curve stays on show, and the next ensureDiagram tries to build again.
bool CTopographyDiagramView::InstallDiagram(std::unique_ptr<CDiagramWithText> diagram,
                                            bool resetZoom) {
    // The zoom has to be read before the old diagram is destroyed by the assignment below.
    const std::optional<DiagramRanges> kept =
        !resetZoom && m_diagram ? DisplayedRanges(*m_diagram) : std::nullopt;
    m_diagram = std::move(diagram);
    if (!m_diagram)
        return false;
    m_diagram->MouseMode =
        m_markerMode == kMarkerMode ? CDiagram::kMouseLeftMarker : CDiagram::kMouseZoom;
    const bool markers = AreMarkersShown();
    m_diagram->LeftMarkerShown = m_diagram->RightMarkerShown = markers ? 1 : 0;
    if (kept) {
        RestoreRanges(*m_diagram, *kept);
        if (markers)
            NotifyMarkersChanged();
    }
    return true;
}

std::optional<std::vector<std::int32_t>>
CTopographyDiagramView::DisplayHistogram(CImageContainer& image) {
    std::vector<std::int32_t> bins;
    // A histogram of fewer than two bins is treated like a failed one.
    if (!ComputeChannelHistogram(bins, &PlaneZeroFormat(), &image, 0, 1, nullptr, true) ||
        bins.size() < 2)
        return std::nullopt;
    return bins;
}

// Builds on first need. After a failure nothing is remembered, so each later call, painting
// included, makes a new attempt.
bool CTopographyDiagramView::ensureDiagram() {
    return m_diagram || BuildDiagram(true, true);
}

QSize CTopographyDiagramView::GetDiagramMinimumSize() {
    if (!ensureDiagram())
        return kSizeWithoutDiagram;
    ChartRect minimum;
    if (!m_diagram->CalcMinimumRect(nullptr, minimum, true) || minimum.IsEmpty())
        return kSizeWithoutDiagram;
    // The diagram's own minimum is enlarged by half and truncated: 201 x 101 becomes 301 x 151.
    return {int(minimum.Width() * kMinimumEnlargement),
            int(minimum.Height() * kMinimumEnlargement)};
}

bool CTopographyDiagramView::DrawDiagramAt(QPainter& painter, const QRect& rect, double scale,
                                           bool buffered) {
    if (!m_diagram || rect.isEmpty())
        return false;
    // A negative scale means the screen. Only this branch looks at the buffered argument.
    if (scale < 0) {
        m_diagram->SetFontScale(kTopographyDiagramViewScreen);
        m_diagram->SetLineScale(kTopographyDiagramViewScreen);
        if (buffered)
            return m_diagram->DrawBuffered(painter, ChartRect::FromQRect(rect), true);
        ChartRect target = ChartRect::FromQRect(rect);
        return m_diagram->Draw(painter, target, true);
    }
    // Fonts are laid out at the device's resolution: a page that the caller's mapping enlarges
    // gets fonts of its own size, in the same proportion to the diagram.
    const QTransform& mapping = painter.worldTransform();
    // The smaller axis scale is taken, so the fonts fit in both directions. A mapping that shrinks
    // leaves k at 1.
    const double k = std::max(1.0, std::min(std::abs(mapping.m11()), std::abs(mapping.m22())));
    m_diagram->SetFontScale(scale * k);
    m_diagram->SetLineScale(scale * k);
    // The target grows by k while the painter shrinks by it, so the diagram lands on the same
    // spot. With k = 4, a rectangle from 20 to 320 becomes 80 to 1280, and a font scale of 0.5
    // becomes 2.
    ChartRect target{int(std::trunc(rect.left() * k)), int(std::trunc(rect.top() * k)),
                     int(std::trunc((rect.left() + rect.width()) * k)),
                     int(std::trunc((rect.top() + rect.height()) * k))};
    painter.save();
    painter.scale(1 / k, 1 / k);
    const bool drawn = m_diagram->Draw(painter, target, true);
    painter.restore();
    // Back to the screen's scales, because GetDiagramMinimumSize measures with whatever scales the
    // diagram holds at that moment.
    m_diagram->SetFontScale(kTopographyDiagramViewScreen);
    m_diagram->SetLineScale(kTopographyDiagramViewScreen);
    return drawn;
}

// Draws into an off-screen picture and copies it over in one step, so half-drawn states do not
// show. The callback can rely on a diagram being there.
void CTopographyDiagramView::PaintThroughPicture(QPainter& painter,
                                                 const std::function<void(QPainter&)>& draw) {
    const QRect client = rect();
    if (!ensureDiagram()) {
        painter.fillRect(client, Qt::white);
        return;
    }
    QImage picture(client.size(), QImage::Format_RGB32);
    // A pane of zero width or height gives a null image, which cannot be painted on.
    if (picture.isNull()) {
        painter.fillRect(client, Qt::white);
        return;
    }
    picture.fill(Qt::white);
    {
        // The inner block ends this painter before the next one starts, as an image accepts one
        // active painter at a time.
        QPainter p(&picture);
        draw(p);
    }
    if (m_dragging && m_markerMode == kZoomMode) {
        QPainter band(&picture);
        // The zoom rectangle is in the diagram's own coordinates. The origin is up to date here
        // because the draw callback has just run.
        band.translate(m_diagramOrigin);
        (void)m_diagram->DrawZoomRect(band);
    }
    painter.drawImage(QPoint(), picture);
}

const CDisplayFormat& CTopographyDiagramView::PlaneZeroFormat() {
    static const FirstPlaneFormat format;
    return format;
}

// Returns the area left for the diagram under the header, or nothing when the diagram could not be
// drawn.
std::optional<QRect> CTopographyDiagramView::DrawHeaderAndDiagram(
    QPainter& painter, const QRect& area, double headerScale, double diagramScale, bool buffered) {
    QRect diagram = area;
    if (AreMarkersShown()) {
        QRect header = area;
        if (headerScale >= 0)
            header.setRight(header.right() - 2);
        if (DrawHeader(painter, header, false, headerScale, true))
            diagram.setTop(header.top() + header.height());
    }
    if (!DrawDiagramAt(painter, diagram, diagramScale, buffered))
        return std::nullopt;
    return diagram;
}

void CTopographyDiagramView::OnDraw(QPainter& painter) {
    PaintThroughPicture(painter, [this](QPainter& p) {
        PrepareForDrawing();
        const std::optional<QRect> diagram = DrawHeaderAndDiagram(
            p, DiagramPaneArea(), kTopographyDiagramViewScreen, kTopographyDiagramViewScreen, true);
        if (!diagram)
            return;
        // Kept for ToDiagram and the zoom rectangle. A failed drawing leaves the previous origin
        // in place.
        m_diagramOrigin = diagram->topLeft();
        DrawOverDiagram(p, *diagram);
    });
}

void CTopographyDiagramView::mousePressEvent(QMouseEvent* e) {
    const QPoint at = e->position().toPoint();
    if (e->button() == Qt::RightButton) {
        OnRightButton(at);
        return;
    }
    if (e->button() != Qt::LeftButton || !ensureDiagram())
        return;
    const QPoint in = ToDiagram(at);
    // A press the diagram does not accept starts no drag, so the following moves only change the
    // cursor.
    if (!m_diagram->OnLButtonDown(in.x(), in.y()))
        return;
    m_dragging = true;
    if (m_markerMode == kMarkerMode)
        NotifyMarkersChanged();
    update();
}

void CTopographyDiagramView::mouseMoveEvent(QMouseEvent* e) {
    const QPoint at = ToDiagram(e->position().toPoint());
    if (!m_dragging || !m_diagram) {
        const bool overMarker = m_diagram && m_diagram->SetCursorOverMarker(at.x(), at.y());
        setCursor(overMarker ? Qt::SizeHorCursor : Qt::ArrowCursor);
        return;
    }
    if (!m_diagram->OnMouseMove(at.x(), at.y()))
        return;
    // The parent is told during the drag, so its readings can follow the marker.
    if (m_markerMode == kMarkerMode)
        NotifyMarkersChanged();
    repaint();
}

void CTopographyDiagramView::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton || !m_dragging)
        return;
    // Cleared first, so that the repaint below no longer draws the zoom rectangle.
    m_dragging = false;
    const QPoint at = ToDiagram(e->position().toPoint());
    // Unlike press and move, an accepted release notifies the parent in zoom mode too.
    if (m_diagram && m_diagram->OnLButtonUp(at.x(), at.y()))
        NotifyMarkersChanged();
    update();
}

void CTopographyDiagramView::OnRightButton(const QPoint&) {
    // In zoom mode a right click undoes the zoom: the rebuild asks for a reset, so InstallDiagram
    // does not carry the old ranges over.
    if (m_markerMode != kZoomMode)
        return;
    (void)BuildDiagram(true, false);
    update();
}

// ---- printing and copying ----

std::optional<CTopographyDiagramView::PrintExtent>
CTopographyDiagramView::GetPrintExtent(std::int32_t part) {
    if (part != 0)
        return std::nullopt;
    const QSize minimum = GetDiagramMinimumSize();
    // The pane's own size counts, but never less than the minimum: a 250 x 400 pane with a minimum
    // of 300 x 180 prints as 300 x 400.
    const int w = std::max(width(), minimum.width());
    const int h = std::max(height(), minimum.height());
    return PrintExtent{QRect(0, 0, w * kPrintExtentScale, h * kPrintExtentScale),
                       double(kPrintExtentScale), false};
}

// Fits the minimum size into the page with one scale for both axes and centres it. A 300 x 180
// diagram on a 900 x 900 page at the origin gets scale 3, left 0 and top 180.
std::optional<CTopographyDiagramView::PrintArrangement>
CTopographyDiagramView::ArrangeForPrint(std::int32_t part, const QRect& page) {
    if (part != 0 || !ensureDiagram())
        return std::nullopt;
    const QSize minimum = GetDiagramMinimumSize();
    const double w = minimum.width(), h = minimum.height();
    PrintArrangement a;
    double s = 1.0;
    if (w > 0 && h > 0)
        s = std::min(page.width() / w, page.height() / h);
    const int left =
        int(std::trunc((double(page.left()) + page.left() + page.width() - w * s) / 2));
    const int top = int(std::trunc((double(page.top()) + page.top() + page.height() - h * s) / 2));
    // The position is in page units, but the size stays unscaled; the scale is handed over
    // separately.
    a.rect = QRect(left, top, minimum.width(), minimum.height());
    a.scaleX = a.scaleY = s;
    a.first = false;
    a.second = true;
    return a;
}

// The two scales are ignored here, since the painter's mapping already carries them and
// DrawDiagramAt reads it from there.
bool CTopographyDiagramView::DrawForPrint(QPainter& painter, std::int32_t part, const QRect& rect,
                                          double, double) {
    if (part != 0 || !ensureDiagram())
        return false;
    PrepareForDrawing();
    const std::unique_ptr<CPrintProperties> properties = LoadPrintProperties();
    // The caller's mapping scales the rectangle onto the page; the fonts take half the
    // screen's proportion of the diagram, enlarged as the settings say.
    const double scale = properties->GetFontScale(0) * kTopographyDiagramViewPrintFontShare;
    return DrawHeaderAndDiagram(painter, rect, scale, scale, false).has_value();
}

std::unique_ptr<CPrintProperties> CTopographyDiagramView::LoadPrintProperties() const {
    auto properties = std::make_unique<CTopoDiagramPrintProperties>();
    (void)properties->Load();
    return properties;
}

bool CTopographyDiagramView::ShowPrintSettingsMenu(QWidget* owner, const QPoint& at) {
    return LoadPrintProperties()->ShowContextMenu(owner, at.x(), at.y());
}

// Copies with the screen's scales and includes what DrawOverDiagram adds, which DrawForPrint
// leaves out. The stored origin is not touched, so copying into another rectangle does not shift
// the pane's mouse positions.
bool CTopographyDiagramView::DrawForCopy(QPainter& painter, const QRect& rect) {
    if (!ensureDiagram())
        return false;
    PrepareForDrawing();
    const std::optional<QRect> diagram = DrawHeaderAndDiagram(
        painter, rect, kTopographyDiagramViewScreen, kTopographyDiagramViewScreen, true);
    if (!diagram)
        return false;
    DrawOverDiagram(painter, *diagram);
    return true;
}

std::optional<PrintTileInfo> CTopographyDiagramView::GetPrintTile(std::int32_t tile,
                                                                  const ClipRect& page) {
    // ClipRect edges are exclusive and QRect corners inclusive, hence the - 1: a page of 0 to 900
    // becomes 0 to 899 with width 900.
    const QRect pageRect(QPoint(page.left, page.top), QPoint(page.right - 1, page.bottom - 1));
    const std::optional<PrintArrangement> a = ArrangeForPrint(tile, pageRect);
    if (!a)
        return std::nullopt;
    PrintTileInfo info;
    info.tile = {a->rect.left(), a->rect.top(), a->rect.left() + a->rect.width(),
                 a->rect.top() + a->rect.height()};
    info.scaleX = a->scaleX;
    info.scaleY = a->scaleY;
    // ArrangeForPrint sets first to false, so a tile from here keeps its aspect and is not fixed.
    info.keepAspect = !a->first;
    info.fixed = a->second && a->first;
    return info;
}

std::optional<ClipRect> CTopographyDiagramView::GetBitmapTile(std::int32_t tile) {
    // Only the unscaled size is read from the arrangement, and that does not depend on the page,
    // so a 1 x 1 page will do.
    const std::optional<PrintArrangement> a = ArrangeForPrint(tile, QRect(0, 0, 1, 1));
    if (!a)
        return std::nullopt;
    return ClipRect{0, 0, a->rect.width(), a->rect.height()};
}

bool CTopographyDiagramView::PrintTile(QPainter& painter, std::int32_t tile, const QPoint& origin,
                                       double scaleX, double scaleY) {
    const std::optional<ClipRect> size = GetBitmapTile(tile);
    if (!size)
        return false;
    // The bitmap tile starts at 0, so its right and bottom are also its width and height.
    return DrawForPrint(painter, tile, QRect(origin, QSize(size->right, size->bottom)), scaleX,
                        scaleY);
}

bool CTopographyDiagramView::ShowPrintPropertiesMenu(std::int32_t, QWidget* owner,
                                                     std::int32_t screenX, std::int32_t screenY) {
    return ShowPrintSettingsMenu(owner, QPoint(screenX, screenY));
}

bool CTopographyDiagramView::DrawIntoDC(QPainter& painter, const QRect& rect) {
    return DrawForCopy(painter, rect);
}

} // namespace ostra
