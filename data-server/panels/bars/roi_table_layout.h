// The region table of the mean-of-regions bars as it is laid out: the headers "Type",
// "Position" and "Dimension" with "X" and "Y" under the last two, the rows (check box, type
// picture, four number cells) and the scroll bar right of "Dimension" over headers and rows.
#pragma once

#include <data-server/panels/controls/control_geometry.h>

#include <array>
#include <cstdint>

namespace ostra {

struct RoiTableMeasures {
    ControlSize checkBox;
    ControlSize icon;                            // the type picture, its height with 2 pixels more
    ControlSize numberCell;                      // "1000" in the bar font
    ControlSize type, position, dimension, x, y; // the header texts
    std::int32_t scrollBarWidth = 0;
};

struct RoiTableLayout {
    static constexpr int kRows = 5;
    ControlRect type, position, dimension;
    ControlRect positionX, positionY, dimensionX, dimensionY;
    std::array<ControlRect, kRows> checks{}, icons{};
    std::array<std::array<ControlRect, 4>, kRows> cells{}; // centre x, centre y, width, height
    ControlRect scrollBar;
    ControlSize size; // from the headers' left edge to the scroll bar's right edge
};

// The width the table takes in its column: the six columns, the scroll bar and the gaps.
std::int32_t RoiTableWidth(const RoiTableMeasures& measures);
// The table with the check boxes at `left` and the headers at `top`.
RoiTableLayout LayOutRoiTable(const RoiTableMeasures& measures, std::int32_t left,
                              std::int32_t top);

// The rectangle moved down by dy.
ControlRect MovedDown(ControlRect rect, std::int32_t dy);

} // namespace ostra
