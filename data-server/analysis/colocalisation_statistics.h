// The colocalisation display's statistics as text: the result table (row 0 the labels, row 1 the
// values of the pixel counts, the area and the two channels' means and deviations) that the
// clipboard block and the print window carry, and that table drawn as a block of seven lines.
#pragma once

#include <cstdint>

class QPainter;
class QRect;
class QSize;

namespace ostra {

class CTextTable;
struct ColocalisationResults;

inline constexpr std::int32_t kColocalisationResultColumns = 7;

// Fills `table` (2 rows x 7 columns) with the results of source channels `channel1` and
// `channel2` (0-based). False when a text cannot be formatted or stored.
bool FillColocalisationResultTable(CTextTable& table, const ColocalisationResults& results,
                                   std::int32_t channel1, std::int32_t channel2);

// The block the table needs in the font "Arial" of `fontSize` pixels: the widest label, the
// widest value and one text height wide, seven text heights tall.
QSize ColocalisationResultTextExtent(const CTextTable& table, std::int32_t fontSize);

// Draws the table's columns as seven lines of height rect.height() / 7 from the rectangle's top,
// black on a transparent background, each vertically centred on one line: the labels at the
// left edge, the values the widest label and one label height to its right. False for a table
// other than 2 x 7 or an empty rectangle.
bool DrawColocalisationResultText(QPainter& painter, const CTextTable& table, std::int32_t fontSize,
                                  const QRect& rect);

} // namespace ostra
