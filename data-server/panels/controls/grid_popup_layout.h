// The grid of a one-choice popup (the colour palette, the line widths, the colour list): equal
// cells filled row by row, a gap around every cell and a one-pixel frame around the grid.
#pragma once

#include <data-server/panels/controls/control_geometry.h>

namespace ostra {

struct GridPopupLayout {
    int count = 0;
    ControlSize cell{50, 30};
    int gap = 4;
    int columns = 5;

    int ColumnsUsed() const;
    int Rows() const;
    // The client size that holds every item.
    ControlSize ClientSize() const;
    ControlRect ItemRect(int index) const;
    // The item whose rectangle holds the point; -1 when none.
    int ItemAt(ControlPoint point) const;
};

} // namespace ostra
