// Measuring and drawing a parameter line cell by cell.
#include <data-server/analysis/topography/ui/topography_parameter_line.h>

#include <data-server/analysis/topography/ui/text_with_exponent.h>

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace ostra {

namespace {

// Measures a row of text cells and draws it from the widths found, so both steps need the same
// cells in the same order and the same size. Each cell can be widened by a multiple of the gap
// unit, which for a print size of 2.5 is 25.
int GapUnit(double size) {
    return size < 0 ? 10 : int(std::trunc(size * 10));
}

} // namespace

std::optional<ParameterLineLayout> MeasureParameterLine(QPainter& painter,
                                                        const std::vector<ParameterCell>& cells,
                                                        double size, int lineRight) {
    ParameterLineLayout layout;
    const int gap = GapUnit(size);
    for (const ParameterCell& cell : cells) {
        QRect measured;
        // A cell without text is not measured and stays 0 wide and high; with an extra width of 3
        // it becomes a gap of 30 on the screen.
        if (!cell.text.empty() &&
            !DrawTextWithExponent(painter, measured, cell.text, false, true, size))
            return std::nullopt;
        layout.height = std::max(layout.height, measured.height());
        layout.widths.push_back(cell.filler ? lineRight : measured.width() + cell.extraWidth * gap);
    }
    int width = 0;
    // Written as i + 1 because size() - 1 would wrap around for an empty list.
    for (std::size_t i = 0; i + 1 < layout.widths.size(); ++i)
        width += layout.widths[i];
    layout.size = QSize(width, layout.height);
    return layout;
}

bool DrawParameterLine(QPainter& painter, const QRect& line,
                       const std::vector<ParameterCell>& cells, const ParameterLineLayout& layout,
                       double size) {
    int x = line.left();
    bool drawn = true;
    for (std::size_t i = 0; i < cells.size() && i < layout.widths.size(); ++i) {
        const int bottom = std::min(line.top() + layout.height, line.top() + line.height());
        QRect cell(x, line.top(), layout.widths[i], bottom - line.top());
        // Advanced before the test below, so a cell that is not drawn still keeps its place.
        x += layout.widths[i];
        if (cell.isEmpty())
            continue;
        // The drawing call stands first, so one failed cell does not stop the later ones.
        drawn = DrawTextWithExponent(painter, cell, cells[i].text, cells[i].value, false, size) &&
                drawn;
    }
    return drawn;
}

} // namespace ostra
