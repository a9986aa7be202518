// Pictures drawn onto a window outside its painting.
#include <data-server/ui/window_overlay.h>

#include <platform/ui/gdi_drawing.h>

#include <QEvent>
#include <QPainter>

#include <algorithm>
#include <utility>

namespace ostra {

// Keeps pictures on a mouse-transparent child widget that covers its window, so they appear above
// the window's own painting. DrawWindowFrame3d renders a frame into an image, of() finds or
// creates the window's overlay, and setPicture stores the image and schedules the repaint in which
// paintEvent draws the whole list. An event filter on the window makes the overlay follow its
// size.
CWindowOverlay::CWindowOverlay(QWidget* window) : QWidget(window) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(window->rect());
    window->installEventFilter(this);
    show();
}

CWindowOverlay* CWindowOverlay::of(QWidget* window) {
    if (!window)
        return nullptr;
    // Direct children only: a search of the whole tree could return the overlay of a nested child
    // window.
    if (auto* existing = window->findChild<CWindowOverlay*>(QString(), Qt::FindDirectChildrenOnly))
        return existing;
    return new CWindowOverlay(window);
}

void CWindowOverlay::setPicture(const QRect& place, QImage picture) {
    // Only equal rectangles count as the same place. Overlapping ones are both kept, the later one
    // drawn on top.
    const auto same = std::find_if(m_pictures.begin(), m_pictures.end(),
                                   [&](const Picture& p) { return p.place == place; });
    if (same != m_pictures.end())
        same->image = std::move(picture);
    else
        m_pictures.push_back({place, std::move(picture)});
    raise(); // above controls made since
    update(place);
}

void CWindowOverlay::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    for (const Picture& picture : m_pictures)
        painter.drawImage(picture.place.topLeft(), picture.image);
}

bool CWindowOverlay::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parent() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

bool DrawWindowFrame3d(QWidget* window, const QRect& rect, bool sunken) {
    // Tested before the window, so an empty rectangle succeeds even without one and creates no
    // overlay.
    if (rect.width() <= 0 || rect.height() <= 0)
        return true;
    if (!window)
        return false;
    QImage frame(rect.size(), QImage::Format_ARGB32_Premultiplied);
    frame.fill(Qt::transparent); // the inside stays as the window paints it
    {
        // The inner block ends the painter before the image it paints on is moved away.
        QPainter painter(&frame);
        platform::Draw3dRect(painter, QRect(QPoint(0, 0), rect.size()), sunken);
    }
    CWindowOverlay::of(window)->setPicture(rect, std::move(frame));
    return true;
}

} // namespace ostra
