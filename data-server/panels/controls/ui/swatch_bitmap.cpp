// Colour swatches.
#include <data-server/panels/controls/ui/swatch_bitmap.h>

#include <data-server/panels/controls/channel_rows.h>
#include <data-server/panels/controls/ui/toolbar_button.h>
#include <data-server/ui/ui_texts.h>

#include <platform/ui/gdi_drawing.h>
#include <platform/ui/ole_color.h>

#include <QPainter>

namespace ostra {
namespace {

// Paints a colour swatch in layers: the fill first, then the black frame over its edge, then an
// optional label. The automatic colour gets a ramp and a label, any other colour a plain fill,
// labelled only when it is black and the caller asked for that.
void DrawCentredText(QPainter& painter, const QRect& rect, unsigned textId, const QColor& color) {
    const std::string text = LoadUiText(textId);
    platform::DrawTextInRect(painter, nullptr, text.c_str(), rect, &ButtonLabelFont(),
                             platform::DT_CENTER | platform::DT_VCENTER | platform::DT_SINGLELINE,
                             color, std::nullopt, platform::TRANSPARENT);
}

} // namespace

QImage CreateColorSwatchBitmap(const QRect& rect, std::int32_t color, bool offForBlack) {
    if (rect.width() <= 0 || rect.height() <= 0)
        return {};
    QImage swatch(rect.size(), QImage::Format_RGB32);
    // The image is also null when its memory cannot be allocated, and a null image cannot be
    // painted on.
    if (swatch.isNull())
        return {};
    // Only the size of the rectangle counts: one at (10, 10) is drawn from (0, 0) of the image.
    const QRect whole(QPoint(0, 0), rect.size());
    // Tested on the unmasked value, because -1 masked to 24 bits is 0xFFFFFF and would be filled
    // as plain white.
    if (color == kAutomaticColor) {
        const int w = swatch.width();
        for (int x = 0; x < w; ++x) {
            // The ramp depends on x alone, so its colour is worked out once for a column and
            // repeated down it.
            const RampColor c = AutomaticColorRamp(x, w);
            const QRgb value = qRgb(c.red, c.green, c.blue);
            for (int y = 0; y < swatch.height(); ++y)
                swatch.setPixel(x, y, value);
        }
    } else {
        swatch.fill(platform::colorFromOle(std::uint32_t(color) & 0xFFFFFF));
    }
    QPainter painter(&swatch);
    platform::FrameRectColor(painter, whole, Qt::black);
    if (color == kAutomaticColor)
        DrawCentredText(painter, whole, StringId::kAutomaticColorText, Qt::black);
    else if (offForBlack && (color & 0xFFFFFF) == 0)
        DrawCentredText(painter, whole, StringId::kOffText, Qt::white);
    return swatch;
}

} // namespace ostra
