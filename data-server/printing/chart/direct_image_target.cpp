// Direct pixel writes into a painter's 32-bit image.
#include <data-server/printing/chart/direct_image_target.h>

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QRegion>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace ostra {

std::optional<DirectImageTarget> DirectImageTarget::Of(QPainter& painter) {
    QPaintDevice* device = painter.device();
    if (device == nullptr || device->devType() != QInternal::Image)
        return std::nullopt;
    auto* image = static_cast<QImage*>(device);
    const QImage::Format format = image->format();
    const QTransform& transform = painter.deviceTransform();
    if ((format != QImage::Format_RGB32 && format != QImage::Format_ARGB32 &&
         format != QImage::Format_ARGB32_Premultiplied) ||
        transform.type() > QTransform::TxTranslate ||
        transform.dx() != std::trunc(transform.dx()) ||
        transform.dy() != std::trunc(transform.dy()) ||
        painter.compositionMode() != QPainter::CompositionMode_SourceOver ||
        painter.opacity() != 1.0)
        return std::nullopt;
    const QPoint shift(static_cast<int>(transform.dx()), static_cast<int>(transform.dy()));
    QRect area = image->rect();
    // The engine's own clip (a widget rendered into the image) is in device coordinates.
    if (const QPaintEngine* engine = painter.paintEngine()) {
        const QRegion system = engine->systemClip();
        if (system.rectCount() > 1)
            return std::nullopt;
        if (!system.isEmpty())
            area &= system.boundingRect();
    }
    if (painter.hasClipping()) {
        const QRegion clip = painter.clipRegion();
        if (clip.rectCount() > 1)
            return std::nullopt;
        area &= clip.boundingRect().translated(shift);
    }
    return DirectImageTarget(image->bits(), image->bytesPerLine(), shift, area);
}

void DirectImageTarget::FillRect(const QRect& rect, QRgb pixel) {
    const QRect shown = rect.translated(m_shift) & m_area;
    for (int row = shown.top(); row <= shown.bottom(); ++row) {
        auto* line = reinterpret_cast<QRgb*>(m_bits + row * m_stride);
        std::fill(line + shown.left(), line + shown.right() + 1, pixel);
    }
}

void DirectImageTarget::CopyImage(const QImage& source, QPoint at) {
    const QPoint origin = at + m_shift;
    const QRect shown = QRect(origin, source.size()) & m_area;
    if (shown.isEmpty())
        return;
    const auto bytes = static_cast<std::size_t>(shown.width()) * sizeof(QRgb);
    for (int row = shown.top(); row <= shown.bottom(); ++row)
        std::memcpy(reinterpret_cast<QRgb*>(m_bits + row * m_stride) + shown.left(),
                    reinterpret_cast<const QRgb*>(source.constScanLine(row - origin.y())) +
                        (shown.left() - origin.x()),
                    bytes);
}

void DirectImageTarget::Polyline(const QPoint* points, std::size_t count, QRgb pixel) {
    for (std::size_t i = 0; i + 1 < count; ++i)
        segment(points[i] + m_shift, points[i + 1] + m_shift, pixel);
    for (std::size_t i = 1; i + 1 < count; ++i) {
        const QPoint corner = points[i] + m_shift;
        put(corner.x(), corner.y(), pixel);
    }
}

void DirectImageTarget::segment(QPoint a, QPoint b, QRgb pixel) {
    const bool lying = std::abs(b.x() - a.x()) >= std::abs(b.y() - a.y());
    if (lying ? b.x() < a.x() : b.y() < a.y())
        std::swap(a, b);
    // Along the longer axis n steps; the shorter coordinate advances by d / n a step, held as a
    // whole part and a remainder in 0 ... n - 1 (rounded down for either sign of d).
    const int n = lying ? b.x() - a.x() : b.y() - a.y();
    const int d = lying ? b.y() - a.y() : b.x() - a.x();
    if (n == 0)
        return;
    const bool inside =
        std::min(a.x(), b.x()) >= m_area.left() && std::max(a.x(), b.x()) <= m_area.right() &&
        std::min(a.y(), b.y()) >= m_area.top() && std::max(a.y(), b.y()) <= m_area.bottom();
    if (!inside) {
        int major = lying ? a.x() : a.y();
        int minor = lying ? a.y() : a.x();
        int remainder = 0;
        for (int i = 0; i < n; ++i, ++major) {
            if (lying)
                put(major, minor, pixel);
            else
                put(minor, major, pixel);
            remainder += d;
            if (remainder >= n) {
                remainder -= n;
                ++minor;
            } else if (remainder < 0) {
                remainder += n;
                --minor;
            }
        }
        return;
    }
    // Wholly inside: one step along each axis is a fixed pointer offset.
    const std::ptrdiff_t row = m_stride / static_cast<std::ptrdiff_t>(sizeof(QRgb));
    const std::ptrdiff_t majorStep = lying ? 1 : row;
    const std::ptrdiff_t minorStep = lying ? row : 1;
    QRgb* p = reinterpret_cast<QRgb*>(m_bits + a.y() * m_stride) + a.x();
    int remainder = 0;
    for (int i = 0; i < n; ++i, p += majorStep) {
        *p = pixel;
        remainder += d;
        if (remainder >= n) {
            remainder -= n;
            p += minorStep;
        } else if (remainder < 0) {
            remainder += n;
            p -= minorStep;
        }
    }
}

} // namespace ostra
