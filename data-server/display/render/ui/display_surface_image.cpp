// Wraps the display surface's memory as a QImage and copies it with QPainter.
#include <data-server/display/render/ui/display_surface_image.h>

#include <data-server/display/render/display_surface.h>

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

void MakeOpaque(std::uint8_t* bits, std::int32_t width, std::int32_t height, std::int64_t stride) {
    for (std::int32_t y = 0; y < height; ++y) {
        std::uint8_t* row = bits + y * stride;
        for (std::int32_t x = 0; x < width; ++x)
            row[4 * x + 3] = 0xFF;
    }
}

bool Present(QPainter& painter, const CDisplaySurface& surface, const QRect& destination,
             std::int32_t sourceX, std::int32_t sourceY) {
    if (destination.isEmpty())
        return true;
    const QImage image = GetImage(surface);
    if (image.isNull())
        return false;
    if (surface.GetBytesPerPixel() == 4) {
        const QRect source = QRect(sourceX, sourceY, destination.width(), destination.height())
                                 .intersected(image.rect());
        if (!source.isEmpty())
            MakeOpaque(surface.GetBits() + std::int64_t{source.top()} * surface.GetStride() +
                           std::int64_t{source.left()} * 4,
                       source.width(), source.height(), surface.GetStride());
    }
    painter.drawImage(destination, image,
                      QRect(sourceX, sourceY, destination.width(), destination.height()));
    return true;
}

} // namespace ostra
