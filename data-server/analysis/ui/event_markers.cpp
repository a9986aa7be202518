// The event markers: diagram positions, event strips and the popup.
#include <data-server/analysis/ui/event_markers.h>

#include <data-server/analysis/event_annotation_text.h>
#include <data-server/analysis/event_strip.h>
#include <data-server/analysis/marker_events.h>
#include <data-server/analysis/ui/annotation_window.h>
#include <data-server/display/render/image_painter.h>
#include <data-server/display/time_stamps_and_events.h>
#include <data-server/printing/chart/chart_painting.h>
#include <data-server/printing/chart/diagram.h>
#include <data-server/recording/image_container.h>
#include <data-server/views/view_document_links.h>

#include <QPaintDevice>
#include <QPainter>
#include <QWidget>

#include <strings.h>

namespace ostra {

namespace {

// Turns a recording's marker events into what a display shows of them. Strips and image popups
// start alike: the events are read from the container's time stamps and put, with the shown
// indices and a callback from time to window point, into an input struct. DrawEventStrip then
// draws through PainterStripCanvas, while FindImageAnnotation yields a text. Image and diagram
// popups both end in showText, which opens, keeps or closes the one popup; its link m_popup is the
// state kept between calls, used under m_lock.
constexpr int kDiagramTimeWidth = 10;
constexpr int kDiagramTimeDecimals = 3;

// Right and bottom lie one past the last pixel, unlike QRect::right() and bottom(): a QRect at
// (10, 5) of size 20 x 8 gives 10, 5, 30, 13.
ClipRect ClipOf(const QRect& r) {
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

// The inverse of ClipOf: edges 10 and 30 give a width of 20, with nothing to add for the exclusive
// right edge.
QRect RectOf(const ClipRect& r) {
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

bool SameText(const std::string& a, const std::string& b) {
    return ::strcasecmp(a.c_str(), b.c_str()) == 0;
}

// The strip drawn with a painter. Screen devices (widgets, pixmaps, images) reach only their
// clip; printers and pictures take everything.
class PainterStripCanvas final : public IEventStripCanvas {
public:
    // Only a reference to the painter is kept, so the painter must outlive the canvas. The strip
    // narrows a clip already set instead of replacing it.
    PainterStripCanvas(QPainter& painter, const QRect& strip, const ClipRect& reach)
        : m_painter(painter), m_reach(reach) {
        m_painter.save();
        // An empty strip gets its line between the corners.
        if (!strip.isEmpty())
            m_painter.setClipRect(strip, Qt::IntersectClip);
    }
    // Undoes the strip clip and any pen that Line has set, so the caller's painter comes back as
    // it was.
    ~PainterStripCanvas() override { m_painter.restore(); }
    PainterStripCanvas(const PainterStripCanvas&) = delete;
    PainterStripCanvas& operator=(const PainterStripCanvas&) = delete;

    // An empty optional means no limit, whereas the empty rectangle given without a device means
    // nothing can be reached.
    std::optional<ClipRect> ReachableArea() const override {
        const QPaintDevice* device = m_painter.device();
        if (!device)
            return ClipRect{};
        const int kind = device->devType();
        if (kind != QInternal::Widget && kind != QInternal::Pixmap && kind != QInternal::Image)
            return std::nullopt;
        return m_reach;
    }

    void Fill(const ClipRect& rect, std::uint32_t color) override {
        m_painter.fillRect(RectOf(rect), ColorFromRef(color));
    }
    void Line(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
              std::int32_t width, std::uint32_t color) override {
        const QColor c = ColorFromRef(color);
        // Width 3 at y = 10 gives half 1 and rows 9 to 11. An even width puts its extra row below,
        // or its extra column to the right: width 2 covers rows 10 and 11.
        const int half = (width - 1) / 2;
        if (y1 == y2) {
            // End point left out; `width` rows centred on the line.
            const int left = std::min(x1, x2);
            const int right = std::max(x1, x2);
            // A line whose two ends coincide comes here too and still gets one pixel of length.
            m_painter.fillRect(QRect(left, y1 - half, std::max(right - left, 1), width), c);
        } else if (x1 == x2) {
            const int top = std::min(y1, y2);
            const int bottom = std::max(y1, y2);
            m_painter.fillRect(QRect(x1 - half, top, width, std::max(bottom - top, 1)), c);
        } else {
            m_painter.setPen(QPen(c, width));
            m_painter.drawLine(x1, y1, x2, y2);
        }
    }

private:
    QPainter& m_painter;
    ClipRect m_reach;
};

// Where a painter can draw, in its own coordinates: its clip, else its whole device. (Qt cuts a
// widget's drawing to the region being painted by itself.)
ClipRect PainterReach(const QPainter& painter) {
    // Rounded outwards, so pixels the clip covers only in part still count as reachable.
    if (painter.hasClipping())
        return ClipOf(painter.clipBoundingRect().toAlignedRect());
    const QPaintDevice* device = painter.device();
    if (!device)
        return {};
    const QRect whole(0, 0, device->width(), device->height());
    // The device's rectangle is taken back through the painter's transform: on a device 400 wide
    // with the painter moved right by 100, the reach runs from x = -100 to 300. Under a rotation
    // it is the bounding rectangle.
    return ClipOf(painter.deviceTransform().inverted().mapRect(whole));
}

} // namespace

CEventMarkers::CEventMarkers() = default;

CEventMarkers::~CEventMarkers() {
    CloseAnnotation();
}

void CEventMarkers::CloseAnnotation() {
    const platform::CriticalSectionLock lock(m_lock);
    // Closed through the link before the link is dropped. With no popup the call does nothing, so
    // it may be repeated freely.
    if (m_popup)
        (void)m_popup->Close();
    m_popup.reset();
}

// The link can outlast its window, so a link that is set but no longer alive counts as no popup.
bool CEventMarkers::HasAnnotation() const {
    const platform::CriticalSectionLock lock(m_lock);
    return m_popup && m_popup->IsAlive();
}

std::optional<std::string> CEventMarkers::AnnotationText() const {
    const platform::CriticalSectionLock lock(m_lock);
    if (!m_popup || !m_popup->IsAlive())
        return std::nullopt;
    return m_popup->Text();
}

CAnnotationWindow* CEventMarkers::AnnotationWindow() const {
    const platform::CriticalSectionLock lock(m_lock);
    if (!m_popup || !m_popup->IsAlive())
        return nullptr;
    return m_popup->Window();
}

// Needs no lock, since the popup is not involved.
bool CEventMarkers::AddToDiagram(CDiagram* diagram, CImageContainer* container) {
    return AddEventsToDiagram(diagram, container);
}

void CEventMarkers::showText(QWidget* pane, const std::optional<std::string>& text, QPoint mouse,
                             bool placeLeft) {
    // CloseAnnotation takes m_lock itself, so this case is finished before the lock is taken
    // below.
    if (!text) {
        CloseAnnotation();
        return;
    }
    const platform::CriticalSectionLock lock(m_lock);
    // A popup whose window has gone is dropped even when the text is the same; otherwise its dead
    // link would keep a new one from opening.
    if (m_popup && (!m_popup->IsAlive() || !SameText(m_popup->Text(), *text))) {
        (void)m_popup->Close();
        m_popup.reset();
    }
    // The popup already shows this text and stays where it opened; it does not follow the mouse.
    if (m_popup)
        return;
    const QPoint screen = pane->mapToGlobal(mouse);
    // When no window is made m_popup stays empty, and the next call with a text tries again.
    if (CAnnotationWindow* window =
            CAnnotationWindow::Show(pane, *text, screen.x(), screen.y(), placeLeft, 0))
        m_popup = window->Link();
}

// The result says that pane and diagram were there, not that a popup is open: a held left button
// returns true with the popup untouched, and a lookup without a text returns true after closing
// it.
bool CEventMarkers::ShowDiagramAnnotation(QWidget* pane, CDiagram* diagram,
                                          Qt::MouseButtons buttons, int x, int y) {
    if (!diagram || !pane)
        return false;
    if (buttons & Qt::LeftButton)
        return true;
    showText(pane, diagram->GetXLabelText(x, y, kDiagramTimeWidth, kDiagramTimeDecimals),
             QPoint(x, y), false);
    return true;
}

bool CEventMarkers::DrawInImage(QPainter& painter, const QRect& strip, const QRect& image,
                                const QRect& visible, CImageContainer* container,
                                CViewDocumentLinks* view) {
    CImagePainter* imagePainter = view ? view->Painter() : nullptr;
    if (!container || !imagePainter || !painter.isActive())
        return false;
    const CDisplayFormat& format = imagePainter->GetFormat();
    const std::vector<MarkerEvent> events = ReadMarkerEvents(container->GetTimeStamps());
    EventStripInput in;
    in.strip = ClipOf(strip);
    in.image = ClipOf(image);
    in.visible = ClipOf(visible);
    in.planeMode = format.GetPlaneMode();
    in.shownTime = format.GetTimeIndex();
    in.events = events;
    const std::int32_t column = format.GetColumnIndex();
    const std::int32_t line = format.GetLineIndex();
    const std::int32_t plane = format.GetPlaneIndex();
    // Column, line and plane stay at the shown indices, so only the time moves the point. The
    // locals are captured by reference, so the callback is good only during this call.
    in.pointOfTime = [&](std::int32_t time) -> std::optional<IntPoint> {
        IntPoint at;
        if (!imagePainter->IndicesToWindowPoint(column, line, plane, time, at, container, in.image,
                                                true))
            return std::nullopt;
        return at;
    };
    // The reach is worked out before the canvas adds the strip to the clip, so it is the painter's
    // own area and not the strip's.
    PainterStripCanvas canvas(painter, strip, PainterReach(painter));
    return DrawEventStrip(in, canvas);
}

bool CEventMarkers::ShowImageAnnotation(QWidget* pane, CImageContainer* container,
                                        CViewDocumentLinks* view, std::span<const ClipRect> cells,
                                        std::span<const ClipRect> images, Qt::MouseButtons buttons,
                                        QPoint mouse) {
    CImagePainter* imagePainter = view ? view->Painter() : nullptr;
    if (!pane || !container || !imagePainter || cells.empty() || images.empty())
        return false;
    if (buttons & Qt::LeftButton)
        return true;
    const CDisplayFormat& format = imagePainter->GetFormat();
    const std::vector<MarkerEvent> events = ReadMarkerEvents(container->GetTimeStamps());
    ImageAnnotationInput in;
    in.cells = cells;
    in.images = images;
    in.mouse = {mouse.x(), mouse.y()};
    in.planeMode = format.GetPlaneMode();
    in.displayKind = format.GetDisplayKind();
    in.shownTime = format.GetTimeIndex();
    in.events = events;
    const std::int32_t column = format.GetColumnIndex();
    const std::int32_t line = format.GetLineIndex();
    const std::int32_t plane = format.GetPlaneIndex();
    // The tile is passed in with each call because the mouse may be over any of several images;
    // the strip's callback has just one.
    in.pointOfTime = [&](std::int32_t time, const ClipRect& image) -> std::optional<IntPoint> {
        IntPoint at;
        if (!imagePainter->IndicesToWindowPoint(column, line, plane, time, at, container, image,
                                                true))
            return std::nullopt;
        return at;
    };
    const ImageAnnotation found = FindImageAnnotation(in);
    // A failed conversion leaves an open popup alone, whereas a successful search that finds no
    // event text goes on to showText and closes it.
    if (!found.converted)
        return false;
    showText(pane, found.text, mouse, found.placeLeft);
    return true;
}

} // namespace ostra
