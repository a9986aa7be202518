// The column arithmetic of the analysis tables: natural widths fitted to a window, the rows that
// fit below the header, the column borders a pointer is near, and the widths after a border was
// dragged. Borders lie at the running sums of the widths, counted from x = 0.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace ostra {

// Each width scaled by width / (sum of the natural widths), truncated; the last column takes what
// the truncation left over, so that the widths add up to `width`. Without columns, or when they
// sum to 0, the factor is 1.
std::vector<std::int32_t> FitColumnWidths(std::span<const std::int32_t> natural,
                                          std::int32_t width);

// (height - header + row - 1) div row, at least 0; 0 for a row height of 0.
std::int32_t VisibleRowCount(std::int32_t height, std::int32_t header, std::int32_t row);

// The left edge of column `column` (the sum of the widths before it).
std::int32_t ColumnLeft(std::span<const std::int32_t> widths, std::int32_t column);

// The border (n >= 1: the one right of column n - 1) at most `reach` pixels from x, the last one
// when several are; the right edge of the last column is no border. 0 when none is.
std::int32_t BorderNear(std::span<const std::int32_t> widths, std::int32_t x, std::int32_t reach);

// Border n dragged to x inside a client from clientLeft to clientRight: column n - 1 ends at x
// (kept between its own left edge and the client's right edge, and at least 3 pixels into the
// client). Moved right, the columns after it give up the width in equal whole parts, the last
// one the remainder; moved left, the next column takes the width the dragged one lost. The
// total stays the same. An n outside 1 .. column count - 1 changes nothing.
void ApplyBorderDrag(std::vector<std::int32_t>& widths, std::int32_t border, std::int32_t x,
                     std::int32_t clientLeft, std::int32_t clientRight);

// Where the drag line of border n stands while the pointer is at x: the larger of the dragged
// column's left edge and x, kept within clientLeft + 3 .. clientRight.
std::int32_t BorderDragLineX(std::span<const std::int32_t> widths, std::int32_t border,
                             std::int32_t x, std::int32_t clientLeft, std::int32_t clientRight);

} // namespace ostra
