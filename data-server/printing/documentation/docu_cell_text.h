// Text in fixed-pitch cells: a font whose every character advances exactly one cell, and text
// placed by the top-left corner of its first cell, as the editor draws on the screen and on paper.
#pragma once

#include <QFont>
#include <QSize>
#include <QString>

#include <string_view>

class QPainter;

namespace ostra {

// The font with letter spacing (and stretch, when far off) so that each character advances
// `cellWidth` pixels.
QFont FitFontToCell(QFont font, int cellWidth);
// "Courier New" filling a cell of `cell` pixels: its height the cell's height, each character
// one cell wide.
QFont CellFont(QSize cell);
// Text drawn with the painter's font from the top-left corner (x, y), each character placed at
// the left edge of its cell of `cellWidth`, so that no rounding of advances drifts it.
void DrawCellText(QPainter& painter, int x, int y, int cellWidth, const QString& text);
// Windows-1252 bytes of the report stream as text.
QString StreamText(std::string_view bytes);

} // namespace ostra
