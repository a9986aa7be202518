// WindowSurface: what a window shares with the threads that draw for it: its client size, its
// pixel format and the picture it shows, which any thread may present and the window's own
// thread paints.
//
// A window's pixel format is set once, as a window's is (a window re-created for another format
// gets a new surface). The surface outlives its widget while a device context still refers to
// it; pictures presented after the widget has gone are kept but shown nowhere.
#pragma once

#include <QImage>
#include <QSize>

#include <atomic>
#include <cstdint>
#include <mutex>

class QWidget;

namespace platform::gl {

class WindowSurface {
public:
    WindowSurface() = default;
    WindowSurface(const WindowSurface&) = delete;
    WindowSurface& operator=(const WindowSurface&) = delete;

    // The window's client size (may be empty).
    QSize clientSize() const;
    void setClientSize(QSize size);

    // 0 until set. Setting another format than the one set fails, as it does for a window.
    int pixelFormat() const { return m_pixelFormat.load(); }
    bool setPixelFormat(int number);

    // Any thread: the picture becomes what the window shows, and the window is asked to repaint
    // (queued to its thread; during its own paint, the paint shows it at once).
    void present(QImage picture);
    QImage picture() const;
    // A picture of `size` to present next, RGB32: the one shown before the current one when
    // nobody holds it any more, else a new one (so that presenting allocates nothing).
    QImage spare(QSize size);
    // How many pictures were presented so far.
    std::uint64_t presentCount() const { return m_presents.load(); }

    // The window's thread: the widget that shows the pictures, or none.
    void attach(QWidget* widget);
    void detach();
    // The window's thread, around its paint event.
    void setPainting(bool painting) { m_painting.store(painting); }

private:
    mutable std::mutex m_lock; // m_size, m_picture, m_widget
    QSize m_size;
    QImage m_picture;
    QImage m_spare;              // the picture shown before m_picture
    QWidget* m_widget = nullptr; // cleared by the widget's destructor (detach) before it goes
    std::atomic<int> m_pixelFormat{0};
    std::atomic<std::uint64_t> m_presents{0};
    std::atomic<bool> m_painting{false};
};

} // namespace platform::gl
