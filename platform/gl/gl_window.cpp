// Window: the widget that shows an OpenGL surface's pictures and hands its messages to its
// events object.
#include <platform/gl/gl_window.h>

#include <platform/gl/device_context.h>
#include <platform/gl/window_surface.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QThread>
#include <QWheelEvent>
#include <QWidget>

#include <atomic>

namespace platform::gl {

namespace {

// A widget that draws the surface's last picture and forwards Qt events to the events object. The
// surface is shared with the Window handles and device contexts, so it can live on after the
// widget. Until create() sets the events object, and after destroy() clears it from another
// thread, each handler finds null and forwards nothing.
class SurfaceWidget final : public QWidget {
public:
    SurfaceWidget(QWidget* parent, std::shared_ptr<WindowSurface> surface)
        : QWidget(parent, parent ? Qt::Widget : Qt::Tool | Qt::FramelessWindowHint),
          m_surface(std::move(surface)) {
        setObjectName(QString::fromLatin1(Window::kObjectName));
        // Qt no longer clears the area before a paint, so the old pixels stay until the picture
        // covers them and nothing flickers in between.
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAttribute(Qt::WA_NoSystemBackground);
        // Without tracking, Qt reports moves only while a button is down, and kMove messages would
        // be missing for plain hovering.
        setMouseTracking(true);
        setGeometry(0, 0, 0, 0);
        m_surface->attach(this);
    }
    // The body runs before ~QWidget, so handles still count as windows while onDestroyWindow()
    // runs; the surface is detached by then. The exchange takes the pointer out in one step, so no
    // later event during destruction can reach the events object.
    ~SurfaceWidget() override {
        m_surface->detach();
        if (WindowEvents* events = m_events.exchange(nullptr))
            events->onDestroyWindow();
    }
    SurfaceWidget(const SurfaceWidget&) = delete;
    SurfaceWidget& operator=(const SurfaceWidget&) = delete;

    void setEvents(WindowEvents* events) { m_events = events; }

protected:
    // The owner paints over the picture with the same painter. If it presents a new picture
    // meanwhile, for example the count goes from 7 to 8, that picture is drawn last and covers
    // what was painted before it in this pass.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const std::uint64_t before = m_surface->presentCount();
        paintPicture(painter);
        if (WindowEvents* events = m_events.load()) {
            m_surface->setPainting(true);
            events->onPaintWindow(painter, rect());
            m_surface->setPainting(false);
        }
        if (m_surface->presentCount() != before)
            paintPicture(painter);
    }
    // The surface learns the size before the events object does, so drawing done from
    // onSizeWindow() already meets the new client size.
    void resizeEvent(QResizeEvent* event) override {
        m_surface->setClientSize(event->size());
        if (WindowEvents* events = m_events.load())
            events->onSizeWindow(event->size().width(), event->size().height());
    }
    void mouseMoveEvent(QMouseEvent* e) override { mouse(MouseMessage::Kind::kMove, e); }
    void mousePressEvent(QMouseEvent* e) override { mouse(MouseMessage::Kind::kPress, e); }
    void mouseReleaseEvent(QMouseEvent* e) override { mouse(MouseMessage::Kind::kRelease, e); }
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        mouse(MouseMessage::Kind::kDoubleClick, e);
    }
    void wheelEvent(QWheelEvent* e) override {
        MouseMessage message;
        message.kind = MouseMessage::Kind::kWheel;
        message.position = e->position().toPoint();
        message.buttons = e->buttons();
        message.modifiers = e->modifiers();
        message.angleDelta = e->angleDelta();
        WindowEvents* events = m_events.load();
        // A message that is not taken leaves the event unaccepted, and Qt then offers it to the
        // parent widget. With no events object it is treated the same way.
        e->setAccepted(events != nullptr && events->onMouseWindow(message));
    }

private:
    void paintPicture(QPainter& painter) {
        const QImage picture = m_surface->picture();
        if (!picture.isNull())
            painter.drawImage(0, 0, picture);
    }
    // Common path of the four button and move handlers. The position is rounded to whole pixels,
    // so 10.6 becomes 11.
    void mouse(MouseMessage::Kind kind, QMouseEvent* e) {
        MouseMessage message;
        message.kind = kind;
        message.position = e->position().toPoint();
        message.button = e->button();
        message.buttons = e->buttons();
        message.modifiers = e->modifiers();
        WindowEvents* events = m_events.load();
        e->setAccepted(events != nullptr && events->onMouseWindow(message));
    }

    std::shared_ptr<WindowSurface> m_surface;
    std::atomic<WindowEvents*> m_events{nullptr}; // cleared from another thread by destroy()
};

// The downcast holds because create() stores nothing but a SurfaceWidget in the pointer. A deleted
// widget yields null.
SurfaceWidget* surfaceWidget(const QPointer<QObject>& widget) {
    return static_cast<SurfaceWidget*>(widget.data());
}

} // namespace

// The handle is complete, with surface, id and widget, before onCreateWindow() sees it, so the
// callee may keep a copy. Events are connected only after it agrees, so no size, paint or mouse
// message arrives during that call.
Window Window::create(QWidget* parent, int id, WindowEvents* events) {
    // Widgets need a QApplication; a plain QGuiApplication or QCoreApplication is refused too.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr || events == nullptr)
        return {};
    Window window;
    window.m_surface = std::make_shared<WindowSurface>();
    window.m_id = id;
    auto* widget = new SurfaceWidget(parent, window.m_surface);
    window.m_widget = widget;
    if (events->onCreateWindow(window) < 0) {
        delete widget; // never had its events: no destruction message
        return {};
    }
    widget->setEvents(events);
    return window;
}

// Clears this handle's pointer; copies become empty once the widget itself is deleted. A second
// call finds null and does nothing. The surface reference is kept.
void Window::destroy() {
    if (SurfaceWidget* widget = surfaceWidget(m_widget)) {
        if (QThread::currentThread() == widget->thread()) {
            delete widget; // tells the events object first
        } else {
            // Not on the window's thread (an object let go by its worker): the window goes on
            // its own thread, its events object no longer told.
            widget->setEvents(nullptr);
            // Posts the deletion to the widget's own event loop. The events pointer is cleared
            // first, so the owner may be gone by the time the destructor runs.
            widget->deleteLater();
        }
    }
    m_widget.clear();
}

QWidget* Window::widget() const {
    return surfaceWidget(m_widget);
}

QWidget* Window::parent() const {
    return m_widget ? widget()->parentWidget() : nullptr;
}

QRect Window::rectInParent() const {
    return m_widget ? widget()->geometry() : QRect();
}

QRect Window::clientRect() const {
    return m_widget ? widget()->rect() : QRect();
}

QRect Window::screenRect() const {
    if (!m_widget)
        return {};
    return QRect(widget()->mapToGlobal(QPoint(0, 0)), widget()->size());
}

void Window::move(const QRect& rect, bool repaint) {
    if (!m_widget)
        return;
    // A visible widget gets its resizeEvent from within this call; a hidden one gets it later.
    widget()->setGeometry(rect);
    // A hidden widget hears of its new size only when shown; drawing needs it now.
    m_surface->setClientSize(rect.size().expandedTo(QSize(0, 0)));
    // repaint() paints before it returns, whereas invalidate() only queues an update that Qt may
    // merge with others.
    if (repaint && widget()->isVisible())
        widget()->repaint();
}

void Window::show(bool visible) {
    if (m_widget)
        widget()->setVisible(visible);
}

bool Window::isVisible() const {
    return m_widget && widget()->isVisible();
}

void Window::invalidate() {
    if (m_widget)
        widget()->update();
}

// A window at (10, 20) in its parent maps its point (3, 4) to (13, 24). Without a window the point
// comes back unchanged.
QPoint Window::mapToParent(QPoint point) const {
    return m_widget ? widget()->mapToParent(point) : point;
}

// Rebuilds a Qt event from the message and sends it synchronously, so the stack event outlives its
// handling and its accepted flag is the answer.
bool Window::sendMouseToParent(const MouseMessage& message) const {
    QWidget* to = parent();
    if (to == nullptr)
        return false;
    const QPointF local = widget()->mapToParent(message.position);
    const QPointF global = widget()->mapToGlobal(message.position);
    if (message.kind == MouseMessage::Kind::kWheel) {
        QWheelEvent event(local, global, QPoint(), message.angleDelta, message.buttons,
                          message.modifiers, Qt::NoScrollPhase, false);
        // Qt events start out accepted, so the flag is lowered first; otherwise a handler that
        // leaves it alone would count as having taken the message.
        event.setAccepted(false);
        QCoreApplication::sendEvent(to, &event);
        return event.isAccepted();
    }
    QEvent::Type type = QEvent::MouseMove;
    switch (message.kind) {
    case MouseMessage::Kind::kMove:
        type = QEvent::MouseMove;
        break;
    case MouseMessage::Kind::kPress:
        type = QEvent::MouseButtonPress;
        break;
    case MouseMessage::Kind::kRelease:
        type = QEvent::MouseButtonRelease;
        break;
    case MouseMessage::Kind::kDoubleClick:
        type = QEvent::MouseButtonDblClick;
        break;
    // Wheel messages have returned above; the case only completes the switch.
    case MouseMessage::Kind::kWheel:
        break;
    }
    QMouseEvent event(type, local, local, global, message.button, message.buttons,
                      message.modifiers);
    event.setAccepted(false);
    QCoreApplication::sendEvent(to, &event);
    return event.isAccepted();
}

// Touches just the shared surface and never the widget, which is why it may run on another thread.
std::unique_ptr<DeviceContext> Window::getDc() const {
    return m_surface ? DeviceContext::forWindow(m_surface) : nullptr;
}

} // namespace platform::gl
