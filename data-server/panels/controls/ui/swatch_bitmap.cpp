// Colour swatches.
#include <data-server/panels/controls/ui/swatch_bitmap.h>

#include <data-server/ui/ui_texts.h>

#include <platform/ui/gdi_drawing.h>
#include <platform/ui/ole_color.h>

#include <QPainter>

namespace ostra {

QImage CreateSwatchBitmap(int width, int height, std::int32_t color, bool offForBlack) {
    if (width <= 0 || height <= 0)
        return {};
    QImage swatch(width, height, QImage::Format_RGB32);
    if (swatch.isNull())
        return {};
    swatch.fill(Qt::black);
    QPainter painter(&swatch);
    const QRect inside(1, 1, width - 2, height - 2);
    platform::FillRectColor(painter, inside,
                            platform::colorFromOle(std::uint32_t(color) & 0xFFFFFF));
    if (offForBlack && (color & 0xFFFFFF) == 0) {
        const std::string off = LoadUiText(StringId::kOffText);
        QFont font = platform::CreateStandardFont("MS Sans Serif", 8);
        font.setStyleStrategy(QFont::NoAntialias);
        platform::DrawTextInRect(painter, nullptr, off.c_str(), QRect(0, 0, width, height), &font,
                                 platform::DT_CENTER | platform::DT_VCENTER |
                                     platform::DT_SINGLELINE,
                                 QColor(Qt::white), QColor(Qt::black), platform::TRANSPARENT);
    }
    return swatch;
}

} // namespace ostra
