// DeviceContext: windows and bitmaps as the places a rendering context's pictures go.
#include <platform/gl/device_context.h>

#include <platform/gl/rendering_context.h>
#include <platform/gl/window_surface.h>

#include <QImage>

#include <algorithm>
#include <cstring>

namespace platform::gl {

// Delivers finished pictures to a shared window surface or into bitmap memory that belongs to the
// caller. The factories return null for a target they cannot use, so publish can write through the
// bitmap's pointer and stride without testing them again. Whether m_window is set decides the path
// in the later methods. A window's pixel format lives in its surface and is shared by its device
// contexts, while a bitmap's is kept in this object.
std::unique_ptr<DeviceContext> DeviceContext::forWindow(std::shared_ptr<WindowSurface> window) {
    if (!window)
        return nullptr;
    std::unique_ptr<DeviceContext> dc(new DeviceContext);
    dc->m_window = std::move(window);
    return dc;
}

std::unique_ptr<DeviceContext> DeviceContext::forBitmap(const BitmapBits& bits) {
    const std::ptrdiff_t pixelBytes = bits.layout == BitmapBits::Layout::kBgr24 ? 3 : 4;
    // Rows may be padded but not short: 5 pixels of 24 bits need 15 bytes, so a stride of 16
    // passes and 14 does not. A negative stride is refused too; row order is given by bottomUp.
    if (bits.bits == nullptr || bits.width <= 0 || bits.height <= 0 ||
        bits.stride < pixelBytes * bits.width)
        return nullptr;
    std::unique_ptr<DeviceContext> dc(new DeviceContext);
    dc->m_bitmap = bits;
    return dc;
}

std::unique_ptr<DeviceContext> DeviceContext::forImage(QImage& image) {
    BitmapBits bits;
    switch (image.format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
        bits.layout = BitmapBits::Layout::kBgrx32;
        break;
    case QImage::Format_BGR888:
        bits.layout = BitmapBits::Layout::kBgr24;
        break;
    default:
        return nullptr;
    }
    bits.bits = image.bits(); // detaches now, so that the bits stay the image's own
    bits.width = image.width();
    // bottomUp stays false, since a QImage stores its top row first.
    bits.height = image.height();
    bits.stride = image.bytesPerLine();
    return forBitmap(bits);
}

DeviceContext::~DeviceContext() {
    ForgetDeviceContext(this);
}

QSize DeviceContext::size() const {
    const QSize size = m_window ? m_window->clientSize() : QSize(m_bitmap.width, m_bitmap.height);
    // A window with a client size of 0 x 0 reports 1 x 1, so a caller never has to handle an empty
    // drawing size.
    return size.expandedTo(QSize(1, 1));
}

int DeviceContext::pixelFormat() const {
    return m_window ? m_window->pixelFormat() : m_bitmapFormat;
}

bool DeviceContext::setPixelFormat(int number) {
    if (m_window)
        return m_window->setPixelFormat(number);
    // Zero means no format chosen yet. The first choice is final: after 3, setting 3 again
    // succeeds and setting 5 fails.
    if (number <= 0 || (m_bitmapFormat != 0 && m_bitmapFormat != number))
        return false;
    m_bitmapFormat = number;
    return true;
}

void DeviceContext::publish(const std::uint8_t* bottomUpBgrx, int width, int height) {
    if (bottomUpBgrx == nullptr || width <= 0 || height <= 0)
        return;
    const std::size_t sourceStride = static_cast<std::size_t>(width) * 4;
    if (m_window) {
        QImage picture(width, height, QImage::Format_RGB32);
        for (int row = 0; row < height; ++row)
            std::memcpy(picture.scanLine(height - 1 - row), bottomUpBgrx + row * sourceStride,
                        sourceStride);
        m_window->present(std::move(picture));
        return;
    }
    // The picture is cropped, not scaled. As rows count from the bottom, a picture that is too
    // tall loses its top rows, and a smaller one leaves the rest of the bitmap unchanged.
    const int columns = std::min(width, m_bitmap.width);
    const int rows = std::min(height, m_bitmap.height);
    for (int row = 0; row < rows; ++row) {
        // Picture row `row` counts from the bottom, as OpenGL reads.
        const int line = m_bitmap.bottomUp ? row : m_bitmap.height - 1 - row;
        std::uint8_t* to = m_bitmap.bits + line * m_bitmap.stride;
        const std::uint8_t* from = bottomUpBgrx + row * sourceStride;
        if (m_bitmap.layout == BitmapBits::Layout::kBgrx32) {
            for (int x = 0; x < columns; ++x) {
                std::memcpy(to + x * 4, from + x * 4, 3);
                // The source's fourth byte is not copied; 255 makes the pixel opaque in an image
                // with alpha.
                to[x * 4 + 3] = 0xFF;
            }
        } else {
            // Source pixels are 4 bytes apart and target pixels 3, so a row cannot be copied in
            // one piece.
            for (int x = 0; x < columns; ++x)
                std::memcpy(to + x * 3, from + x * 4, 3);
        }
    }
}

} // namespace platform::gl
