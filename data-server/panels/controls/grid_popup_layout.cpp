// Grid popup geometry.
#include <data-server/panels/controls/grid_popup_layout.h>

#include <algorithm>

namespace ostra {

int GridPopupLayout::ColumnsUsed() const {
    // At least 1 even without items, because ItemRect divides by it.
    return std::max(1, std::min(count, columns));
}

int GridPopupLayout::Rows() const {
    const int c = std::max(1, columns);
    // Rounds up: 13 items in 5 columns make (13 + 4) / 5 = 3 rows. Without items there are 0 rows.
    return (std::max(0, count) + c - 1) / c;
}

ControlSize GridPopupLayout::ClientSize() const {
    const int used = ColumnsUsed();
    const int rows = Rows();
    return {gap * (used + 1) + used * cell.width + 2, gap * (rows + 1) + rows * cell.height + 2};
}

ControlRect GridPopupLayout::ItemRect(int index) const {
    const int used = ColumnsUsed();
    // With the default cell and gap, item 6 sits in column 1, row 1, at left 54 + 5 = 59 and top
    // 34 + 5 = 39.
    const ControlRect at = ControlRect::FromSize({}, cell);
    return at.Offset((cell.width + gap) * (index % used) + gap + 1,
                     (cell.height + gap) * (index / used) + gap + 1);
}

int GridPopupLayout::ItemAt(ControlPoint point) const {
    for (int i = 0; i < count; ++i) {
        if (ItemRect(i).Contains(point))
            return i;
    }
    return -1;
}

} // namespace ostra
