#include "table-control/table_layout.h"

#include <algorithm>

namespace tabulon {

int TableRowHeight(const TableLayoutSettings& settings, const TableRect& area) {
    if (settings.heightFromTextFont) {
        return settings.textHeight + 5;
    }
    if (settings.automaticHeight) {
        return (area.Height() - 1) / (std::max(settings.rows, 0) + 1);
    }
    return settings.fieldHeight;
}

TableGeometry ComputeTableGeometry(const TableLayoutSettings& settings, const TableRect& area,
                                   int usedLines) {
    TableGeometry g;
    const int rows = std::max(settings.rows, 0);
    const int columns = std::max(settings.columns, 0);
    g.scrollBarNeeded = settings.scrollable && rows < usedLines;
    g.usedRowsShown = std::min(usedLines, rows);
    g.rowHeight = TableRowHeight(settings, area);
    const int h = g.rowHeight;

    g.columnX.resize(static_cast<std::size_t>(columns));
    g.columnWidth.resize(static_cast<std::size_t>(columns));
    int x = 0;
    for (int j = 0; j < columns; ++j) {
        int width = 0;
        if (settings.automaticWidth) {
            width = (area.Width() - (g.scrollBarNeeded ? kScrollStrip : 0)) / columns;
        } else if (static_cast<std::size_t>(j) < settings.columnWidths.size()) {
            // FieldWidth is taken without a range check; the layout never sums past what an int
            // holds.
            width =
                std::clamp(settings.columnWidths[static_cast<std::size_t>(j)], 0, kMaxColumnWidth);
        }
        g.columnX[static_cast<std::size_t>(j)] = x;
        g.columnWidth[static_cast<std::size_t>(j)] = width;
        x += width;
    }
    g.right = area.left + x;

    g.scrollBar = {g.right + 1, area.top + h, g.right + 1 + kScrollStrip,
                   area.top + (rows + 1) * h + 1};
    g.body = {area.left, area.top + h, g.right, area.top + (rows + 1) * h};
    g.title = {area.left, area.top, g.right, area.top + h};

    const int shownRows = settings.showOnlyUsedLines ? g.usedRowsShown : rows;
    g.bodyFill = {g.body.left, g.body.top, g.body.right, g.body.top + shownRows * h + 1};
    if (settings.drawTableLines) {
        for (int k = 1; k < shownRows; ++k) {
            g.gridLines.push_back(
                {g.body.left, g.body.top + k * h, g.body.right, g.body.top + k * h});
        }
        for (int j = 1; shownRows > 0 && j < columns; ++j) {
            const int lineX = area.left + g.columnX[static_cast<std::size_t>(j)];
            g.gridLines.push_back({lineX, g.body.top, lineX, g.body.top + shownRows * h});
        }
    }

    for (int j = 0; j < columns; ++j) {
        const int left = area.left + g.columnX[static_cast<std::size_t>(j)];
        const int width = g.columnWidth[static_cast<std::size_t>(j)];
        TableRect button{left + 1, g.title.top, left + 1 + width, g.title.bottom};
        if (j == 0) {
            button.left = area.left;
            button.right = columns == 1 ? area.left + width : area.left + width + 1;
        } else if (j == columns - 1) {
            button.right = left + width;
        }
        g.titleButtons.push_back(button);
    }

    g.fields.reserve(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns));
    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < columns; ++j) {
            const int left = area.left + g.columnX[static_cast<std::size_t>(j)];
            TableRect field{left + 1, area.top + (i + 1) * h + 1,
                            left + g.columnWidth[static_cast<std::size_t>(j)],
                            area.top + (i + 2) * h};
            if (j == columns - 1) {
                field.right -= 1;
            } else if (!settings.drawTableLines) {
                field.right += 1;
            }
            g.fields.push_back(field);
        }
    }
    return g;
}

} // namespace tabulon
