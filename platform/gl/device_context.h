// DeviceContext: what a rendering context draws for, as a window's or a memory device context
// is: a window (its surface: size, pixel format, shown picture) or a bitmap in memory (bits of a
// given layout, top-down or bottom-up).
//
// Drawing itself goes into framebuffer objects of the rendering context; a device context only
// says how large they are and where a finished picture goes (publish): into the window's shown
// picture, or into the bitmap's bits. Several device contexts may refer to one window (the
// window's own thread and a render worker each take one).
#pragma once

#include <QSize>

#include <cstddef>
#include <cstdint>
#include <memory>

class QImage;

namespace platform::gl {

class WindowSurface;

// Memory of a bitmap: rows of `stride` bytes, the first row the top one unless bottom-up.
struct BitmapBits {
    enum class Layout {
        kBgr24,  // blue, green, red
        kBgrx32, // blue, green, red, a fourth byte set to 255
    };
    std::uint8_t* bits = nullptr;
    int width = 0;
    int height = 0;
    std::ptrdiff_t stride = 0;
    bool bottomUp = false;
    Layout layout = Layout::kBgrx32;
};

class DeviceContext {
public:
    static std::unique_ptr<DeviceContext> forWindow(std::shared_ptr<WindowSurface> window);
    // Null for bits without memory, size or room for their rows.
    static std::unique_ptr<DeviceContext> forBitmap(const BitmapBits& bits);
    // The bits of a 32-bit RGB or ARGB image, or a 24-bit BGR one; null for other formats. The
    // image must outlive the device context and keep its bits (no detach).
    static std::unique_ptr<DeviceContext> forImage(QImage& image);
    ~DeviceContext();
    DeviceContext(const DeviceContext&) = delete;
    DeviceContext& operator=(const DeviceContext&) = delete;

    bool isBitmap() const { return m_window == nullptr; }
    WindowSurface* window() const { return m_window.get(); }
    const BitmapBits& bitmap() const { return m_bitmap; }
    // The drawing size: the window's client size or the bitmap's, at least 1 x 1.
    QSize size() const;

    int pixelFormat() const;
    bool setPixelFormat(int number);

    // Takes a finished picture, rows of 4-byte blue-green-red-x pixels, bottom row first (as
    // OpenGL reads it), `width` x `height`: the window shows it; a bitmap gets the part that
    // fits, in its own layout and row order.
    void publish(const std::uint8_t* bottomUpBgrx, int width, int height);

private:
    DeviceContext() = default;

    std::shared_ptr<WindowSurface> m_window;
    BitmapBits m_bitmap;
    int m_bitmapFormat = 0;
};

} // namespace platform::gl
