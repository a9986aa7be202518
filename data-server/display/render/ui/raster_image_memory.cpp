// The painter's own image found through its raster engine; the clips combined as Qt would.
#include <data-server/display/render/ui/raster_image_memory.h>

#include <data-server/display/render/opaque_pixels.h>

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QRect>
#include <QRegion>
#include <QTransform>

#include <cmath>
#include <cstring>

namespace ostra {

namespace {

// The image the raster painter writes into, when it can be written straight.
QImage* WritableRasterImage(QPainter& painter) {
    // The engine is asked for its device because a widget's painter names the widget as its
    // device, while the engine writes into the image behind it.
    QPaintEngine* engine = painter.paintEngine();
    if (engine == nullptr || engine->type() != QPaintEngine::Raster)
        return nullptr;
    QPaintDevice* device = engine->paintDevice();
    if (device == nullptr || device->devType() != QInternal::Image)
        return nullptr;
    auto* image = static_cast<QImage*>(device);
    // An opaque pixel has the same four bytes in these three formats, so one copy serves them all.
    // A shared image is refused because bits() would move it to new memory while the engine keeps
    // the old.
    const QImage::Format format = image->format();
    if ((format != QImage::Format_RGB32 && format != QImage::Format_ARGB32 &&
         format != QImage::Format_ARGB32_Premultiplied) ||
        image->devicePixelRatio() != 1.0 || !image->isDetached())
        return nullptr;
    return image;
}

// The whole-pixel offset from logical to device coordinates.
bool WholePixelOffset(const QPainter& painter, QPoint& offset) {
    // The device transform also holds the shift of a widget inside its window, which the world
    // transform leaves out. An offset of (4, -2) passes; 0.5 fails, as it rounds to 1.
    const QTransform t = painter.deviceTransform();
    if (t.type() > QTransform::TxTranslate || t.dx() != std::round(t.dx()) ||
        t.dy() != std::round(t.dy()))
        return false;
    offset = QPoint(static_cast<int>(t.dx()), static_cast<int>(t.dy()));
    return true;
}

// The image a painter in this state writes like an opaque copy, and its whole-pixel offset.
QImage* OpaqueWritableImage(QPainter& painter, QPoint& offset) {
    // At full opacity an opaque pixel drawn source-over replaces what is below, just as with
    // source, so both modes amount to a plain copy.
    if (!painter.isActive() || painter.opacity() != 1.0 ||
        (painter.compositionMode() != QPainter::CompositionMode_SourceOver &&
         painter.compositionMode() != QPainter::CompositionMode_Source))
        return nullptr;
    QImage* image = WritableRasterImage(painter);
    if (image == nullptr || !WholePixelOffset(painter, offset))
        return nullptr;
    return image;
}

// The part of `placed` (device coordinates) that the painter's clips let through.
QRegion ClippedTarget(QPainter& painter, const QRegion& placed, const QPoint& offset) {
    // The system clip is in device coordinates already, and empty means there is none. The
    // painter's clip is logical and needs the offset: a clip at (3, 4) under an offset of (4, -2)
    // starts at (7, 2).
    QRegion target = placed;
    const QRegion system = painter.paintEngine()->systemClip();
    if (!system.isEmpty())
        target &= system;
    if (painter.hasClipping())
        target &= painter.clipRegion().translated(offset);
    return target;
}

} // namespace

bool LendRasterPixels(QPainter& painter, const QRect& destination, RasterPixels& pixels) {
    QPoint offset;
    QImage* image = OpaqueWritableImage(painter, offset);
    if (image == nullptr || destination.isEmpty())
        return false;
    const QRect placed = destination.translated(offset);
    // All or nothing: if the clips take away even one pixel the region differs from the full
    // rectangle, and a writer unaware of clips would draw outside them.
    if (!image->rect().contains(placed) ||
        ClippedTarget(painter, placed, offset) != QRegion(placed))
        return false;
    pixels.stride = image->bytesPerLine();
    // With a stride of 256, a rectangle at (7, 1) starts 1 * 256 + 7 * 4 = 284 bytes in.
    pixels.bits = image->bits() + placed.top() * pixels.stride + std::int64_t{placed.left()} * 4;
    return true;
}

bool CopyOpaqueIntoRaster(QPainter& painter, const QRect& destination,
                          const OpaqueCopySource& source, std::int32_t sourceX,
                          std::int32_t sourceY) {
    QPoint offset;
    QImage* image = source.bits != nullptr ? OpaqueWritableImage(painter, offset) : nullptr;
    if (image == nullptr)
        return false;
    // Device coordinates from here: the destination, the source's part of it, the image, the
    // clips.
    const QRect placed = destination.translated(offset);
    // The source pixels that exist, moved to where they land. For a 23 x 17 source read from (5,
    // 4) and placed at (-3, 20), the rest is 18 x 13 and lands at (-3, 20).
    const QRect fromSource =
        QRect(sourceX, sourceY, source.width - sourceX, source.height - sourceY)
            .intersected(QRect(0, 0, source.width, source.height))
            .translated(placed.topLeft() - QPoint(sourceX, sourceY));
    const QRegion target = ClippedTarget(painter, placed & fromSource & image->rect(), offset);
    std::uint8_t* pixels = image->bits();
    const std::int64_t stride = image->bytesPerLine();
    // The rectangles of a region do not overlap, so no pixel is written twice.
    for (const QRect& r : target) {
        // What was cut off at the left or top is skipped in the source too: with placed.left() -3,
        // r.left() 0 and sourceX 5, reading starts at column 8.
        const std::int32_t fromX = sourceX + (r.left() - placed.left());
        const std::int32_t fromY = sourceY + (r.top() - placed.top());
        for (int y = 0; y < r.height(); ++y) {
            std::uint8_t* to = pixels + (r.top() + y) * stride + std::int64_t{r.left()} * 4;
            const std::uint8_t* from =
                source.bits + (fromY + y) * source.stride + std::int64_t{fromX} * 4;
            if (source.opaque)
                std::memcpy(to, from, static_cast<std::size_t>(r.width()) * 4);
            else
                CopyOpaque(to, from, r.width());
        }
    }
    // Also true when the clips left nothing to copy: the drawing is done, and the caller need not
    // repeat it through QPainter.
    return true;
}

} // namespace ostra
