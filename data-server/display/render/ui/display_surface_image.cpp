// Wraps the display surface's memory as a QImage and copies it onto a painter.
#include <data-server/display/render/ui/display_surface_image.h>

#include <data-server/display/render/display_surface.h>
#include <data-server/display/render/ui/raster_image_memory.h>

#include <QPainter>
#include <QRect>

namespace ostra {

QImage GetImage(const CDisplaySurface& surface) {
    if (surface.GetBits() == nullptr)
        return {};
    const QImage::Format format =
        surface.GetBytesPerPixel() == 4 ? QImage::Format_RGB32 : QImage::Format_BGR888;
    return QImage(surface.GetBits(), surface.GetWidth(), surface.GetHeight(), surface.GetStride(),
                  format);
}

bool Present(QPainter& painter, const CDisplaySurface& surface, const QRect& destination,
             std::int32_t sourceX, std::int32_t sourceY) {
    if (destination.isEmpty())
        return true;
    // Straight into a raster device's memory where it can be. The part shown is made opaque
    // where it is (the surface remembers what it made opaque, so a page scrolled back and forth
    // pays for it once), and then copied as it is.
    const ClipRect shown{sourceX, sourceY, sourceX + destination.width(),
                         sourceY + destination.height()};
    if (surface.GetBytesPerPixel() == 4) {
        surface.MakeOpaque(shown);
        if (CopyOpaqueIntoRaster(painter, destination,
                                 {surface.GetBits(), surface.GetStride(), surface.GetWidth(),
                                  surface.GetHeight(), true},
                                 sourceX, sourceY))
            return true;
    }
    const QImage image = GetImage(surface);
    if (image.isNull())
        return false;
    surface.MakeOpaque(shown);
    painter.drawImage(destination, image,
                      QRect(sourceX, sourceY, destination.width(), destination.height()));
    return true;
}

} // namespace ostra
