// The image painter's output onto a QPainter.
#include <data-server/display/render/ui/qt_painter_device.h>

#include <data-server/display/render/display_surface.h>
#include <data-server/display/render/opaque_pixels.h>
#include <data-server/display/render/ui/display_surface_image.h>
#include <data-server/display/render/ui/raster_image_memory.h>

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>

#include <limits>

namespace ostra {
namespace {

// Carries out drawing on a borrowed QPainter and gives out the memory of the image behind it.
// Finished surfaces go through Copy to Present, while GetPixels and LendPixels hand over pixels to
// be written in place. GetPixels records the whole image in m_lent and the destructor makes it
// opaque, so the image must outlive this object and is complete only once it is destroyed.
// LendPixels is for pixels already opaque and leaves m_lent alone.
QRect ToQRect(const ClipRect& r) {
    return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

// Overlay drawing into a surface's pixels: the painter on the surface's image lives as long as
// the overlay painter that uses it.
class SurfaceOverlayPainterImpl final : public QtOverlayPainter {
public:
    SurfaceOverlayPainterImpl(QImage image, const QRect& clip)
        : QtOverlayPainter(m_painter), m_image(std::move(image)), m_painter(&m_image) {
        m_painter.setClipRect(clip);
    }

private:
    // Declared before m_painter so that it is destroyed after it: a QPainter has to end before its
    // paint device goes.
    QImage m_image;
    QPainter m_painter;
};

} // namespace

QtPainterDevice::QtPainterDevice(QPainter& painter)
    : m_painter(painter), m_overlayPainter(painter) {}

QtPainterDevice::~QtPainterDevice() {
    if (m_lent.bits)
        MakeOpaque(m_lent.bits, m_lent.width, m_lent.height, m_lent.stride);
}

bool QtPainterDevice::IsActive() const {
    return m_painter.isActive();
}

bool QtPainterDevice::IsPrintSurface() const {
    // Printers on this platform print through the PDF engine.
    const QPaintEngine* engine = m_painter.paintEngine();
    return engine &&
           (engine->type() == QPaintEngine::Pdf || engine->type() == QPaintEngine::Picture);
}

std::int32_t QtPainterDevice::BitsPerPixel() const {
    const QPaintDevice* device = m_painter.device();
    return device ? device->depth() : 32;
}

bool QtPainterDevice::GetClipBox(ClipRect& box) const {
    if (!m_painter.hasClipping())
        return false;
    // Right and bottom are left + width and top + height, one past the last pixel; QRect::right()
    // would be one less. A clip at x 3, 9 wide, gives left 3 and right 12.
    const QRect r = m_painter.clipBoundingRect().toAlignedRect();
    box = {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
    return true;
}

bool QtPainterDevice::DrawLine(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1) {
    // The end point is excluded: the line stops one pixel before it.
    const std::int32_t dx = (x1 > x0) - (x1 < x0);
    const std::int32_t dy = (y1 > y0) - (y1 < y0);
    m_painter.save();
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    // Width 0 is a cosmetic pen, one device pixel wide under any transform.
    m_painter.setPen(QPen(Qt::black, 0));
    // QPainter draws both ends, so the end steps back by the sign of each direction: (2, 5) to (6,
    // 5) is drawn to (5, 5). Equal ends draw nothing.
    if (dx != 0 || dy != 0)
        m_painter.drawLine(x0, y0, x1 - dx, y1 - dy);
    m_painter.restore();
    return true;
}

bool QtPainterDevice::Copy(const CDisplaySurface& source, const ClipRect& target,
                           std::int32_t sourceX, std::int32_t sourceY) {
    return Present(m_painter, source, ToQRect(target), sourceX, sourceY);
}

bool QtPainterDevice::SetClip(const ClipRect* rect) {
    if (rect)
        m_painter.setClipRect(ToQRect(*rect));
    else
        m_painter.setClipping(false);
    return true;
}

bool QtPainterDevice::GetPixels(PixelBuffer& pixels) {
    QPaintDevice* device = m_painter.device();
    // The buffer has no room for an offset or a clip, so its pixel (0, 0) must be the painter's
    // and nothing may be masked.
    if (!device || device->devType() != QInternal::Image || m_painter.hasClipping() ||
        !m_painter.worldTransform().isIdentity())
        return false;
    auto* image = static_cast<QImage*>(device);
    if (image->format() != QImage::Format_RGB32)
        return false;
    pixels = {image->bits(), image->width(), image->height(),
              static_cast<std::int32_t>(image->bytesPerLine()), 4};
    m_lent = pixels;
    return true;
}

bool QtPainterDevice::LendPixels(const ClipRect& rect, PixelBuffer& pixels) {
    RasterPixels lent;
    if (!LendRasterPixels(m_painter, ToQRect(rect), lent) ||
        lent.stride > std::numeric_limits<std::int32_t>::max())
        return false;
    // Width and height are the rectangle's, but the stride is the whole image's, so rows must be
    // stepped by stride and not by width * 4.
    pixels = {lent.bits, rect.right - rect.left, rect.bottom - rect.top,
              static_cast<std::int32_t>(lent.stride), 4};
    return true;
}

std::unique_ptr<OverlayPainter> QtPainterDevice::SurfaceOverlayPainter(CDisplaySurface& surface,
                                                                       const ClipRect& clip) {
    QImage image = GetImage(surface);
    if (image.isNull())
        return nullptr;
    // Moved, since a second QImage sharing the data would make the painter detach and draw into a
    // private copy.
    return std::make_unique<SurfaceOverlayPainterImpl>(std::move(image), ToQRect(clip));
}

} // namespace ostra
