// The painter's own image found through its raster engine; the clips combined as Qt would.
#include <data-server/display/render/ui/raster_opaque_copy.h>

#include <data-server/display/render/opaque_pixels.h>

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QRect>
#include <QRegion>
#include <QTransform>

#include <cmath>

namespace ostra {

namespace {

// The image the raster painter writes into, when it can be written straight.
QImage* WritableRasterImage(QPainter& painter) {
    // Goes by the engine's device, not the painter's: for a widget the painter reports the widget,
    // and the pixels lie in the image the engine writes.
    QPaintEngine* engine = painter.paintEngine();
    if (engine == nullptr || engine->type() != QPaintEngine::Raster)
        return nullptr;
    QPaintDevice* device = engine->paintDevice();
    if (device == nullptr || device->devType() != QInternal::Image)
        return nullptr;
    auto* image = static_cast<QImage*>(device);
    const QImage::Format format = image->format();
    // All three formats store an opaque pixel alike. The image must be detached, or bits() below
    // would give it fresh memory that the engine does not draw on.
    if ((format != QImage::Format_RGB32 && format != QImage::Format_ARGB32 &&
         format != QImage::Format_ARGB32_Premultiplied) ||
        image->devicePixelRatio() != 1.0 || !image->isDetached())
        return nullptr;
    return image;
}

// The whole-pixel offset from logical to device coordinates.
bool WholePixelOffset(const QPainter& painter, QPoint& offset) {
    const QTransform t = painter.deviceTransform();
    // Anything beyond a translation, or a fractional one such as 0.5, would need resampling, which
    // a row copy cannot do.
    if (t.type() > QTransform::TxTranslate || t.dx() != std::round(t.dx()) ||
        t.dy() != std::round(t.dy()))
        return false;
    offset = QPoint(static_cast<int>(t.dx()), static_cast<int>(t.dy()));
    return true;
}

} // namespace

bool CopyOpaqueIntoRaster(QPainter& painter, const QRect& destination,
                          const OpaqueCopySource& source, std::int32_t sourceX,
                          std::int32_t sourceY) {
    // These checks come before any write, so a false return leaves the image as it was for the
    // caller to draw on.
    if (!painter.isActive() || source.bits == nullptr || painter.opacity() != 1.0 ||
        (painter.compositionMode() != QPainter::CompositionMode_SourceOver &&
         painter.compositionMode() != QPainter::CompositionMode_Source))
        return false;
    QImage* image = WritableRasterImage(painter);
    QPoint offset;
    if (image == nullptr || !WholePixelOffset(painter, offset))
        return false;
    // Device coordinates from here: the destination, the source's part of it, the image, the
    // clips.
    const QRect placed = destination.translated(offset);
    const QRect fromSource =
        QRect(sourceX, sourceY, source.width - sourceX, source.height - sourceY)
            .intersected(QRect(0, 0, source.width, source.height))
            .translated(placed.topLeft() - QPoint(sourceX, sourceY));
    // Cutting to the source and the image first keeps every later row inside both buffers; the
    // clips can only shrink the region further.
    QRegion target = placed & fromSource & image->rect();
    const QRegion system = painter.paintEngine()->systemClip();
    if (!system.isEmpty())
        target &= system;
    // Clip and region must share coordinates: the painter's clip is logical, so it is shifted by
    // the offset, while the system clip above is used as it is.
    if (painter.hasClipping())
        target &= painter.clipRegion().translated(offset);
    std::uint8_t* pixels = image->bits();
    const std::int64_t stride = image->bytesPerLine();
    for (const QRect& r : target) {
        // The source point moves with the clipped edge: a destination placed at 10 whose visible
        // part starts at 16, with sourceX 3, is read from column 9.
        const std::int32_t fromX = sourceX + (r.left() - placed.left());
        const std::int32_t fromY = sourceY + (r.top() - placed.top());
        // Strides and byte offsets are 64-bit, so the products do not overflow int on large
        // images.
        for (int y = 0; y < r.height(); ++y)
            CopyOpaque(pixels + (r.top() + y) * stride + std::int64_t{r.left()} * 4,
                       source.bits + (fromY + y) * source.stride + std::int64_t{fromX} * 4,
                       r.width());
    }
    return true;
}

} // namespace ostra
