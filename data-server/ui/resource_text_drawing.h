// Texts of the data server's string table, measured and drawn into rectangles.
#pragma once

#include <QColor>
#include <QRect>

#include <optional>

class QPainter;
class QWidget;

namespace ostra {

// The whole text of `stringId` in the named standard font (else the window's font) as
// (0, 0, width, height). False when the id has no text, or without a font name or window.
bool MeasureResourceText(unsigned stringId, const QWidget* window, QRect* rect,
                         const char* fontName = nullptr, double size = 0);

// The text of `stringId` drawn into `rect` in the named standard font. With DT_CALCRECT in the
// format nothing is drawn: `rect` becomes the rectangle the text needs (its width bounding the
// word breaks), and the result says whether that has a height.
bool DrawResourceTextInRect(QPainter& painter, const QWidget* window, unsigned stringId,
                            QRect& rect, const char* fontName, double size, int format,
                            std::optional<QColor> textColor, std::optional<QColor> backColor,
                            int backgroundMode);
// The same in the window's font.
bool DrawResourceTextDefaultFont(QPainter& painter, const QWidget* window, unsigned stringId,
                                 const QRect& rect, int format, std::optional<QColor> textColor,
                                 std::optional<QColor> backColor, int backgroundMode);

} // namespace ostra
