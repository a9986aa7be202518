// What the chart engine draws with: colours and pens from the diagram's COLORREF and pen-style
// values, lines whose end point is left out (so that joined lines meet without overlap), text
// placed by the top-left corner of its cell, and the kinds of paint device that change how a
// diagram draws (recorded pictures draw no background and place text by hand; images are drawn
// on directly).
#pragma once

#include <QColor>
#include <QFont>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>

class QPainter;

namespace ostra {

// A COLORREF 0x00BBGGRR.
QColor ColorFromRef(std::uint32_t color);
// Pen styles 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, 5 none, 6 inside frame.
Qt::PenStyle PenStyleFromCode(std::int32_t style);
// A pen of that style, width (at least 1) and colour, with flat ends and mitred joins.
QPen MakeChartPen(std::int32_t style, std::int32_t width, std::uint32_t color);

// A pixel coordinate: truncated toward zero, held inside +-2^30 (NaN gives 0).
// Inline: every point of every curve passes through it.
inline int TruncPixel(double v) {
    constexpr double kLimit = 1073741824.0;
    if (!(v == v))
        return 0;
    return static_cast<int>(std::trunc(std::clamp(v, -kLimit, kLimit)));
}

// The painter records a picture (QPicture or SVG), where the background is the reader's.
bool IsRecordedPicture(const QPainter& painter);
// The painter draws on an image in memory.
bool IsMemoryImage(const QPainter& painter);

// From (x0, y0) toward (x1, y1), the end point itself not drawn, in the painter's pen. Thin solid
// lying and upright lines are filled pixel rows, exact on every device.
void DrawLineTo(QPainter& painter, int x0, int y0, int x1, int y1);
// The text in the painter's font and pen with its cell's top-left corner at (x, y).
void DrawTextAt(QPainter& painter, int x, int y, std::string_view text);

} // namespace ostra
