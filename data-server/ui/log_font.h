// Fonts given by a full description (face, cell size, weight, style), as windows and stored
// layouts describe them, and text drawn in such a font.
#pragma once

#include <QColor>
#include <QFont>
#include <QRect>

#include <optional>
#include <string>

class QPainter;
class QWidget;

namespace ostra {

// Not the overlay's stored font record (LogFont): this one only says how a font looks on screen.
struct FontDescription {
    int height = 0;   // pixels; the sign is ignored, 0 keeps the default size
    int width = 0;    // average character width in pixels, 0 for the face's own
    int weight = 400; // 1 to 1000; 0 stands for the usual 400
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    std::string faceName; // empty: the default face
};

QFont CreateLogFont(const FontDescription& description);

// DrawTextInRect in a font made from `description`; without one, in the window's font.
bool DrawTextInRectLogFont(QPainter& painter, const QWidget* window, const char* text,
                           const QRect& rect, const FontDescription* description, int format,
                           std::optional<QColor> textColor, std::optional<QColor> backColor,
                           int backgroundMode);

} // namespace ostra
