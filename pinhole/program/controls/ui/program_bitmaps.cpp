// The lamps and the texture, drawn.
#include <pinhole/program/controls/ui/program_bitmaps.h>

#include <pinhole/program/controls/small_controls.h>

#include <platform/ui/ui_resources.h>

#include <QPainter>

#include <cstdint>

namespace irisett {

namespace {

// Paints the lamp pictures and a grey texture in code and registers them under their ids, from
// which the platform's bitmap lookup can serve them. RegisterProgramBitmaps passes each id through
// DrawProgramBitmap, which picks the drawing.
QImage Lamp(QColor colour) {
    QImage image(kLampSize, kLampSize, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(colour.darker(200));
    painter.setBrush(colour);
    painter.drawEllipse(0, 0, kLampSize - 1, kLampSize - 1);
    // The light's gleam.
    painter.setPen(Qt::NoPen);
    // Pure green is already at full brightness, so lighter(160) takes the excess from the
    // saturation and gives a pale green, about (153, 255, 153).
    painter.setBrush(colour.lighter(160));
    painter.drawEllipse(2, 2, 3, 3);
    return image;
}

QImage Texture() {
    QImage image(kTextureWidth, kTextureHeight, QImage::Format_RGB32);
    // A fixed pattern of light greys around 0xC8: the same picture on every run.
    std::uint32_t seed = 0x9E3779B9u;
    for (int y = 0; y < kTextureHeight; ++y)
        for (int x = 0; x < kTextureWidth; ++x) {
            // Unsigned arithmetic wraps at 32 bits, as the generator needs. The top byte modulo 9
            // gives 0 to 8, so greys run from 196 to 204: a top byte of 200 leaves 2 and gives
            // 198.
            seed = seed * 1664525u + 1013904223u;
            const int grey = 196 + static_cast<int>((seed >> 24) % 9);
            image.setPixel(x, y, qRgb(grey, grey, grey));
        }
    return image;
}

} // namespace

QImage DrawProgramBitmap(int id) {
    switch (id) {
    case kGreenLampBitmap:
        return Lamp(QColor(0, 255, 0));
    case kRedLampBitmap:
        return Lamp(QColor(255, 0, 0));
    case kYellowLampBitmap:
        return Lamp(QColor(255, 255, 0));
    case kTextureBitmap:
        return Texture();
    default:
        // An unknown id yields a null image.
        return {};
    }
}

void RegisterProgramBitmaps() {
    for (const int id : {kGreenLampBitmap, kRedLampBitmap, kYellowLampBitmap, kTextureBitmap})
        platform::registerBitmapResource(id, DrawProgramBitmap(id));
}

} // namespace irisett
