// A small table of framed text cells, as the marker tables of the profile and topography
// displays draw it above their charts: every column as wide as its widest text plus 20 (a
// quarter of the room left over going to each of the first three columns and the rest to the
// last), rows one text height plus 1 high, cells a pixel apart, each text centred at the top of
// its cell, the cell filled white and framed in black. Recorded pictures get no fill, so that
// the reader's background shows.
#pragma once

#include <QFont>
#include <QRect>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QPainter;

namespace ostra {

// The widths of four columns whose widest texts are `textWidths` wide, in a rectangle `width`
// wide.
std::vector<std::int32_t> FramedCellColumnWidths(const std::vector<std::int32_t>& textWidths,
                                                 std::int32_t width);

struct FramedCellTable {
    // Rows of cells; the first cell of the first row stays empty.
    std::vector<std::vector<std::string>> cells;
    // The texts the widths are measured with (the same shape as `cells`).
    std::vector<std::vector<std::string>> measure;
    QFont font;
};

// The widest text of each column of `measure`, each text `advance` wide.
std::vector<std::int32_t>
FramedCellTextWidths(const std::vector<std::vector<std::string>>& measure,
                     const std::function<std::int32_t(const std::string&)>& advance);

// The row height of a table in a font `textHeight` high.
std::int32_t FramedCellRowHeight(std::int32_t textHeight);

// The cell of `row` and `column` of a table drawn at the top left of `rect` with these column
// widths and row height.
QRect FramedCellRect(const QRect& rect, const std::vector<std::int32_t>& widths,
                     std::int32_t rowHeight, std::size_t row, std::size_t column);

// One cell in the painter's font: filled white when `fill`, framed in black, `text` centred at
// its top.
void DrawFramedCell(QPainter& painter, const QRect& cell, const std::string& text, bool fill);

// The rectangle the table takes at the top left of `rect`: left + the widths + 5 wide,
// (text height + 1) · rows + 1 high.
QRect MeasureFramedCellTable(const FramedCellTable& table, const QRect& rect);

// Draws the table at the top of `rect`; false when there is nothing to draw.
bool DrawFramedCellTable(QPainter& painter, const FramedCellTable& table, const QRect& rect);

} // namespace ostra
