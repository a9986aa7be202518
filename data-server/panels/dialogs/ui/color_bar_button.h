// A button face with a text and, below it, a bar in a colour: the lookup-table editor's channel
// buttons (the channel's name and colour; "All" has no bar).
#pragma once

#include <QColor>
#include <QRect>
#include <QString>

#include <cstdint>

class QPainter;
class QWidget;

namespace ostra {

// Bar of a colour button: 10 pixels narrower than the button, 8 high, a black one-pixel frame.
QRect ColorBarRect(const QRect& button);

// Paints the face of `button` into `rect`: raised, or sunken when pressed; `colour` a 0x00BBGGRR
// colour, or -1 for no bar; the focus look when focused. False when it cannot draw.
bool DrawColorBarButton(QPainter& painter, const QWidget& button, const QRect& rect,
                        std::int64_t colour, const QString& text, bool pressed, bool focused);

} // namespace ostra
