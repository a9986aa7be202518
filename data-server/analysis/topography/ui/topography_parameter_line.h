// A parameter line: a row of text cells below a topography diagram ("Rsk : -0.123 ..."), each
// drawn with DrawTextWithExponent; the gap cells widened by the gap unit, the value cells
// right-aligned, a filler cell covering the rest of the line.
#pragma once

#include <data-server/analysis/topography/topography_diagrams.h>

#include <QRect>
#include <QSize>

#include <optional>
#include <vector>

class QPainter;

namespace ostra {

struct ParameterLineLayout {
    std::vector<int> widths;
    int height = 0;
    QSize size; // all cells but the last side by side, the tallest's height
};

// `size` below 0 is the screen (gap unit 10), else the print size (gap unit trunc(10 x size));
// `lineRight` is the line rectangle's right coordinate, the filler's width. None when a cell
// cannot be measured.
std::optional<ParameterLineLayout> MeasureParameterLine(QPainter& painter,
                                                        const std::vector<ParameterCell>& cells,
                                                        double size, int lineRight);
// Draws the cells left to right from the line's left edge, clipped to its bottom.
bool DrawParameterLine(QPainter& painter, const QRect& line,
                       const std::vector<ParameterCell>& cells, const ParameterLineLayout& layout,
                       double size);

} // namespace ostra
