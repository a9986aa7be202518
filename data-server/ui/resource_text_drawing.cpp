// Texts of the data server's string table, measured and drawn into rectangles.
#include <data-server/ui/resource_text_drawing.h>

#include <data-server/ui/ui_texts.h>

#include <platform/ui/gdi_drawing.h>

#include <string>

namespace ostra {

// All three functions look the text up by its id at each call and hand it to the platform's text
// routines, whose result they return. They keep nothing between calls. Measuring stops at an id
// without text, while the two drawing functions pass an empty text on.
bool MeasureResourceText(unsigned stringId, const QWidget* window, QRect* rect,
                         const char* fontName, double size) {
    const std::string text = LoadUiText(stringId);
    if (text.empty())
        return false;
    return platform::MeasureWindowText(text.c_str(), window, rect, fontName, size);
}

bool DrawResourceTextInRect(QPainter& painter, const QWidget* window, unsigned stringId,
                            QRect& rect, const char* fontName, double size, int format,
                            std::optional<QColor> textColor, std::optional<QColor> backColor,
                            int backgroundMode) {
    const std::string text = LoadUiText(stringId);
    // A call that only calculates needs no painter, window or colours; just the font, the text,
    // the format and rect go on.
    if (format & platform::DT_CALCRECT)
        return platform::MeasureTextRect(platform::CreateStandardFont(fontName, size), text.c_str(),
                                         format, rect);
    return platform::DrawTextInRectStdFont(painter, window, text.c_str(), rect, fontName, size,
                                           format, textColor, backColor, backgroundMode);
}

// Since rect is const here, there is no branch for DT_CALCRECT and no computed rectangle can come
// back to the caller.
bool DrawResourceTextDefaultFont(QPainter& painter, const QWidget* window, unsigned stringId,
                                 const QRect& rect, int format, std::optional<QColor> textColor,
                                 std::optional<QColor> backColor, int backgroundMode) {
    const std::string text = LoadUiText(stringId);
    return platform::DrawTextInRectDefaultFont(painter, window, text.c_str(), rect, format,
                                               textColor, backColor, backgroundMode);
}

} // namespace ostra
