// The histogram display's result tables as printed and pictured: rows of cells in "Arial", each
// row the rectangle's height divided by the rows, each column starting one text height right of
// the widest cell of the column before it.
#pragma once

#include <cstdint>

class QPainter;
class QRect;
class QSize;

namespace ostra {

class CTextTable;

// The block the table takes in "Arial" of `fontSize` pixels; empty for an empty table.
QSize HistogramResultTableExtent(const CTextTable& table, std::int32_t fontSize);

// Draws the table from the rectangle's top-left, black on a transparent background, each cell
// vertically centred in its row. False for an empty table or rectangle.
bool DrawHistogramResultTable(QPainter& painter, const CTextTable& table, std::int32_t fontSize,
                              const QRect& rect);

} // namespace ostra
