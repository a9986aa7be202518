// What the windows of the mean-of-regions bars share about their region table: measuring its
// parts, showing the row check boxes and the scroll bar as the rows say, and painting headers,
// type pictures and number cells.
#pragma once

#include <data-server/panels/bars/roi_row_table.h>
#include <data-server/panels/bars/roi_table_layout.h>

#include <cstdint>
#include <string>

class QPainter;
class QWidget;

namespace ostra {

// The header texts' string ids: "Type", "Position", "Dimension", "X", "Y".
inline constexpr std::int32_t kRoiTableHeaderIds[] = {359, 360, 361, 362, 363};

// The size of a text on one line in the font.
ControlSize MeasureText(const QFont& font, const std::string& text);
// The table's parts in the bar's fonts and style.
RoiTableMeasures MeasureRoiTable(const QWidget& bar);

// Check box k (firstCheckId + k) is shown and enabled while `regions` > k and shows the region of
// its row; the scroll bar is shown while there is something to scroll.
void ShowRoiRowControls(QWidget& bar, const CRoiRowTable& rows, std::int32_t regions,
                        std::int32_t firstCheckId, std::int32_t scrollBarId);

// The text of number cell `column` (centre x, centre y, width, height) of visible row `row`;
// " " when the row is empty or its geometry unknown.
std::string RoiCellText(const CRoiRowTable& rows, int row, int column);

// Headers (blank without `headers`), type pictures and number cells on the button face.
void PaintRoiTable(QPainter& painter, const QWidget& bar, const RoiTableLayout& layout,
                   const CRoiRowTable& rows, bool headers);

// A label centred in its rectangle on the button face.
void DrawBarLabel(QPainter& painter, const QWidget& bar, const std::string& text,
                  const ControlRect& rect);

} // namespace ostra
