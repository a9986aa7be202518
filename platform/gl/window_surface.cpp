// WindowSurface: the size, format and presented picture of a window, shared across threads.
#include <platform/gl/window_surface.h>

#include <platform/ui/queued_call.h>

#include <QThread>
#include <QWidget>

#include <utility>

namespace platform::gl {

QSize WindowSurface::clientSize() const {
    std::lock_guard guard(m_lock);
    return m_size;
}

void WindowSurface::setClientSize(QSize size) {
    std::lock_guard guard(m_lock);
    m_size = size;
}

bool WindowSurface::setPixelFormat(int number) {
    if (number <= 0)
        return false;
    int expected = 0;
    return m_pixelFormat.compare_exchange_strong(expected, number) || expected == number;
}

void WindowSurface::present(QImage picture) {
    std::lock_guard guard(m_lock);
    m_spare = std::exchange(m_picture, std::move(picture));
    m_presents.fetch_add(1);
    QWidget* widget = m_widget;
    if (widget == nullptr)
        return;
    // A present from the window's own paint is shown by that paint.
    if (m_painting.load() && QThread::currentThread() == widget->thread())
        return;
    // Posted while the widget is attached: detaching takes this lock, so it is still alive.
    (void)postQueued(widget, [widget] { widget->update(); });
}

QImage WindowSurface::spare(QSize size) {
    QImage image;
    {
        std::lock_guard guard(m_lock);
        image = std::exchange(m_spare, QImage());
    }
    // Still shown by a paint, or of another size: a new one.
    if (image.size() != size || image.format() != QImage::Format_RGB32 || !image.isDetached())
        image = QImage(size, QImage::Format_RGB32);
    return image;
}

QImage WindowSurface::picture() const {
    std::lock_guard guard(m_lock);
    return m_picture;
}

void WindowSurface::attach(QWidget* widget) {
    std::lock_guard guard(m_lock);
    m_widget = widget;
}

void WindowSurface::detach() {
    std::lock_guard guard(m_lock);
    m_widget = nullptr;
}

} // namespace platform::gl
