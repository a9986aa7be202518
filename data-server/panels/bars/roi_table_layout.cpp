// The region table's columns, rows and scroll bar.
#include <data-server/panels/bars/roi_table_layout.h>

#include <algorithm>

namespace ostra {

namespace {

// Turns measured control sizes into the pixel rectangles of the region table and keeps no state.
// RoiTableWidth and LayOutRoiTable both take their column widths from columnsOf, so the width a
// caller reserves equals the distance from `left` to the scroll bar's right edge. A change to the
// columns or gaps of one must be made in the other.
constexpr std::int32_t kGap = 4;

struct Columns {
    std::int32_t check, type, number;
};

Columns columnsOf(const RoiTableMeasures& m) {
    Columns c;
    c.check = m.checkBox.width;
    c.type = std::max(m.icon.width, m.type.width);
    c.number = std::max({m.numberCell.width, m.x.width, m.y.width});
    // Two number columns and their gap hold "Position" and "Dimension".
    const std::int32_t heading = std::max(m.position.width, m.dimension.width);
    // Rounds up so that the longer heading still fits over its pair: a heading of 61 gives (61 - 4
    // + 1) / 2 = 29, and 2 * 29 + 4 = 62 covers it.
    c.number = std::max(c.number, (heading - kGap + 1) / 2);
    return c;
}

ControlRect at(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height) {
    return {left, top, left + width, top + height};
}

} // namespace

ControlRect MovedDown(ControlRect rect, std::int32_t dy) {
    rect.top += dy;
    rect.bottom += dy;
    return rect;
}

std::int32_t RoiTableWidth(const RoiTableMeasures& measures) {
    const Columns c = columnsOf(measures);
    // Five gaps between the six columns and one before the scroll bar.
    return c.check + c.type + 4 * c.number + measures.scrollBarWidth + 6 * kGap;
}

RoiTableLayout LayOutRoiTable(const RoiTableMeasures& m, std::int32_t left, std::int32_t top) {
    const Columns c = columnsOf(m);
    RoiTableLayout t;
    const std::int32_t headerHeight =
        std::max({m.type.height, m.position.height, m.dimension.height});
    const std::int32_t subHeight = std::max(m.x.height, m.y.height);
    const std::int32_t row = std::max({m.checkBox.height, m.icon.height, m.numberCell.height});
    const std::int32_t typeLeft = left + c.check + kGap;
    const std::int32_t positionLeft = typeLeft + c.type + kGap;
    const std::int32_t pair = 2 * c.number + kGap;
    const std::int32_t dimensionLeft = positionLeft + pair + kGap;
    t.type = at(typeLeft, top, c.type, headerHeight);
    t.position = at(positionLeft, top, pair, headerHeight);
    t.dimension = at(dimensionLeft, top, pair, headerHeight);
    const std::int32_t sub = top + headerHeight;
    t.positionX = at(positionLeft, sub, c.number, subHeight);
    t.positionY = at(positionLeft + c.number + kGap, sub, c.number, subHeight);
    t.dimensionX = at(dimensionLeft, sub, c.number, subHeight);
    t.dimensionY = at(dimensionLeft + c.number + kGap, sub, c.number, subHeight);
    std::int32_t y = sub + subHeight;
    for (std::size_t r = 0; r < std::size_t(RoiTableLayout::kRows); ++r, y += row) {
        t.checks[r] = at(left, y, c.check, row);
        t.icons[r] = at(typeLeft, y, c.type, row);
        // One step of c.number + kGap serves all four cells, because a pair plus its gap is two
        // steps. With number columns of 30, cell 2 starts at 68, which is also dimensionLeft -
        // positionLeft (64 + 4).
        for (std::size_t k = 0; k < 4; ++k)
            t.cells[r][k] =
                at(positionLeft + std::int32_t(k) * (c.number + kGap), y, c.number, row);
    }
    // Must follow the loop: y is now the bottom of the last row, so y - top spans headers and
    // rows.
    t.scrollBar = at(dimensionLeft + pair + kGap, top, m.scrollBarWidth, y - top);
    t.size = {t.scrollBar.right - left, y - top};
    return t;
}

} // namespace ostra
