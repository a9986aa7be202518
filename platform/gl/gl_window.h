// Window: a child window (or, without a parent, a hidden top-level one) that shows the pictures
// an OpenGL context presents for it, and hands its creation, size, paint, mouse and destruction
// to the object behind it (WindowEvents), as a window procedure hands its messages.
//
// A Window is a handle: copies name the same window, and a handle whose window was destroyed, by
// destroy() or with its parent, no longer is a window (isWindow). Every member but getDc() and
// surface() belongs to the thread of the window (the user-interface thread).
//
// The widget's object name is "OpenGlWindow". It paints the last picture presented to its
// surface, then asks its events object to paint (the owner's drawing), and shows a picture
// presented during that paint at once.
#pragma once

#include <QPoint>
#include <QPointer>
#include <QRect>

#include <memory>

class QObject;
class QPainter;
class QWidget;

namespace platform::gl {

class DeviceContext;
class WindowSurface;

// One mouse message of the window, the position in its client coordinates.
struct MouseMessage {
    enum class Kind { kMove, kPress, kRelease, kDoubleClick, kWheel };
    Kind kind = Kind::kMove;
    QPoint position;
    Qt::MouseButton button = Qt::NoButton;
    Qt::MouseButtons buttons;
    Qt::KeyboardModifiers modifiers;
    QPoint angleDelta; // the wheel's
};

class Window;

class WindowEvents {
public:
    // Before the window can be used; -1 refuses it (the window is not made), else 0.
    virtual int onCreateWindow(const Window& window) = 0;
    // The window goes (destroy(), or its parent went); it is still a window during the call.
    virtual void onDestroyWindow() = 0;
    virtual void onSizeWindow(int width, int height) = 0;
    virtual void onPaintWindow(QPainter& painter, const QRect& client) = 0;
    // True when the message was taken.
    virtual bool onMouseWindow(const MouseMessage& message) = 0;

protected:
    ~WindowEvents() = default;
};

class Window {
public:
    static constexpr const char* kObjectName = "OpenGlWindow";

    Window() = default;
    // A window of `parent` (a widget, or null for a hidden top-level window) with the child id,
    // hidden and of zero size; no window when `events` refuses it or there is no application.
    static Window create(QWidget* parent, int id, WindowEvents* events);

    bool isWindow() const { return !m_widget.isNull(); }
    void destroy();

    QWidget* widget() const;
    QWidget* parent() const; // null for a top-level window or without a window
    int id() const { return m_id; }
    // The window's rectangle in its parent's client coordinates (screen coordinates without a
    // parent), its client rectangle (0, 0, width, height) and its rectangle on the screen; empty
    // without a window.
    QRect rectInParent() const;
    QRect clientRect() const;
    QRect screenRect() const;
    // Places the window; repaints it at once when asked and it is shown.
    void move(const QRect& rect, bool repaint);
    void show(bool visible);
    bool isVisible() const;
    void invalidate();
    // The parent-relative position of a point of the window.
    QPoint mapToParent(QPoint point) const;
    // Sends the message to the parent widget at the same place in the parent's coordinates; true
    // when the parent took it. False without a parent.
    bool sendMouseToParent(const MouseMessage& message) const;

    // Any thread. A device context of the window (null without one); the surface outlives the
    // window while device contexts refer to it.
    std::unique_ptr<DeviceContext> getDc() const;
    const std::shared_ptr<WindowSurface>& surface() const { return m_surface; }

    bool operator==(const Window& other) const { return m_widget == other.m_widget; }

private:
    QPointer<QObject> m_widget; // the widget; QObject so that users need no widget header
    std::shared_ptr<WindowSurface> m_surface;
    int m_id = 0;
};

} // namespace platform::gl
