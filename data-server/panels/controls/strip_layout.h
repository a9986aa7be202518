// The grid of a tool bar strip: its natural size from the buttons' measured sizes, and each
// button's rectangle in a client area, stretched to fill it but never shrunk.
#pragma once

#include <data-server/panels/controls/control_geometry.h>

#include <span>
#include <vector>

namespace ostra {

// How the buttons are arranged. Counts below 1 count as 1. Vertical: one column, or several
// filled column by column; horizontal: one row, or several filled row by row.
struct StripArrangement {
    int rows = 0;
    int columns = 0;
    bool vertical = true;
};

// One button as the layout sees it.
struct StripCell {
    ControlSize measured; // empty for a hidden button
    bool hidden = false;
    bool isStatic = false; // a static cell keeps its own extent in a single row or column
};

// The common cell: the union of every measured size.
ControlSize StripCellSize(std::span<const StripCell> cells);

// The natural size; empty without cells.
ControlSize StripNaturalSize(std::span<const StripCell> cells, const StripArrangement& arrangement);

// The rectangle of every cell in the client area (0, 0, client): hidden cells get an empty one;
// the last row and column reach the client's edges.
std::vector<ControlRect> StripCellRects(std::span<const StripCell> cells,
                                        const StripArrangement& arrangement, ControlSize client);

} // namespace ostra
