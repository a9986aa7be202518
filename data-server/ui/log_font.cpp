// Fonts given by a full description, and text drawn in them.
#include <data-server/ui/log_font.h>

#include <platform/ui/gdi_drawing.h>

#include <QFontMetrics>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace ostra {

QFont CreateLogFont(const FontDescription& description) {
    QFont font;
    if (!description.faceName.empty())
        font.setFamily(QString::fromStdString(description.faceName));
    if (description.height != 0)
        font.setPixelSize(std::abs(description.height));
    const int weight = description.weight > 0 ? std::min(description.weight, 1000) : 400;
    font.setWeight(QFont::Weight(weight));
    font.setItalic(description.italic);
    font.setUnderline(description.underline);
    font.setStrikeOut(description.strikeOut);
    if (description.width > 0) {
        const int natural = QFontMetrics(font).averageCharWidth();
        if (natural > 0)
            font.setStretch(int(std::clamp<std::int64_t>(
                std::int64_t{description.width} * 100 / natural, 1, 4000)));
    }
    return font;
}

bool DrawTextInRectLogFont(QPainter& painter, const QWidget* window, const char* text,
                           const QRect& rect, const FontDescription* description, int format,
                           std::optional<QColor> textColor, std::optional<QColor> backColor,
                           int backgroundMode) {
    if (!description)
        return platform::DrawTextInRect(painter, window, text, rect, nullptr, format, textColor,
                                        backColor, backgroundMode);
    const QFont font = CreateLogFont(*description);
    return platform::DrawTextInRect(painter, window, text, rect, &font, format, textColor,
                                    backColor, backgroundMode);
}

} // namespace ostra
