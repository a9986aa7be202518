// Colours as forms give them: 0x00BBGGRR values and the 0x800000nn system colours.
#pragma once

#include <cstdint>

#include <QColor>

class QWidget;

namespace platform {

using OleColor = std::uint32_t;

// A system colour (high bit set) is taken from the application's palette; an unknown system
// index gives the window colour.
QColor colorFromOle(OleColor color);
OleColor oleFromColor(const QColor& color);

// Back colour fills the widget's background; fore colour is its text colour.
void setBackColor(QWidget& widget, OleColor color);
void setForeColor(QWidget& widget, OleColor color);
OleColor backColor(const QWidget& widget);
OleColor foreColor(const QWidget& widget);

} // namespace platform
