// The picture of a 2.5-D palette.
#include <data-server/panels/bars/ui/palette_bitmap.h>

#include <data-server/panels/bars/pseudo3d_palettes.h>

#include <QPainter>

namespace ostra {

namespace {

// a × b / c rounded to the nearest whole number, halves away from zero (a, b ≥ 0, c > 0).
int PaletteMulDiv(int a, int b, int c) {
    return int((std::int64_t(a) * b + c / 2) / c);
}

} // namespace

QImage CreatePaletteBitmap(const QRect& rect, std::int32_t paletteId) {
    if (rect.isEmpty())
        return {};
    const auto table = BuildPaletteOfButton(paletteId);
    if (!table)
        return {};
    QImage image(rect.size(), QImage::Format_RGB32);
    if (image.isNull())
        return {};
    const int width = image.width();
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const PaletteEntry& e = (*table)[std::size_t(PaletteMulDiv(x, 255, width))];
            row[x] = qRgb(e.red, e.green, e.blue);
        }
    }
    QPainter painter(&image);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(0, 0, width - 1, image.height() - 1);
    return image;
}

} // namespace ostra
