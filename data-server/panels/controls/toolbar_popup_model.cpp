// Headless strip drop-down: items, grid, selection and one showing.
#include <data-server/panels/controls/toolbar_popup_model.h>

#include <algorithm>

namespace ostra {

// Keeps the items of a drop-down, lays them out in a grid of equal cells and turns pointer events
// into a selection. Sizing and placing both go through MeasureGrid, which measures the items anew
// on each call, so no grid is cached. The rectangles that RecalcLayout stores are the ones ItemAt
// tests, so placement has to come before the mouse handlers. These hand the hit index to
// m_pointer, and Apply records a choice before the outcome goes back to the caller.
ToolbarPopupModel::ToolbarPopupModel() = default;

ToolbarPopupModel::~ToolbarPopupModel() = default;

void ToolbarPopupModel::Append(std::unique_ptr<ToolbarButtonRecord> item) {
    // Overwrites whatever state and style the record came with, so an item that was hidden or
    // checked starts out plain.
    item->state = ButtonState::kEnabled;
    item->style = ButtonStyle::kPush;
    item->ditherChecked = false;
    m_items.push_back(std::move(item));
}

void ToolbarPopupModel::RemoveAll() {
    m_items.clear();
    // The value last asked for survives, so GetSelectedValue still returns it for an empty list.
    m_selected = -1;
}

void ToolbarPopupModel::SetLayout(int rows, int columns, bool vertical) {
    m_rows = rows;
    m_columns = columns;
    m_vertical = vertical;
}

bool ToolbarPopupModel::MeasureGrid(Grid& grid) {
    ControlRect all;
    for (auto& item : m_items) {
        ControlRect measured;
        if (!item->Measure(measured))
            return false;
        // Measured sizes start at (0, 0), so the union holds the largest width and the largest
        // height: 30 x 20 and 20 x 40 give a 30 x 40 cell.
        all = UnionRect(all, measured);
    }
    grid.cell = {std::max(all.Width(), m_minItem.width), std::max(all.Height(), m_minItem.height)};
    const int n = Count();
    if (m_vertical) {
        grid.columnsUsed = std::max(m_columns, 1);
        // Rounds up so that a partly filled line counts: 7 items in 3 columns need (7 + 2) / 3 = 3
        // rows.
        grid.rowsUsed = (n + grid.columnsUsed - 1) / grid.columnsUsed;
    } else {
        grid.rowsUsed = std::max(m_rows, 1);
        grid.columnsUsed = (n + grid.rowsUsed - 1) / grid.rowsUsed;
    }
    return true;
}

bool ToolbarPopupModel::CalcLayoutSize(ControlRect& size) {
    size = {};
    if (m_items.empty())
        return true;
    Grid grid;
    if (!MeasureGrid(grid))
        return false;
    const int frame = 2 * m_margin + 2; // the margin and the one-pixel frame on both sides
    size.right = grid.cell.width * grid.columnsUsed + (grid.columnsUsed - 1) * m_gap + frame;
    size.bottom = grid.cell.height * grid.rowsUsed + (grid.rowsUsed - 1) * m_gap + frame;
    return true;
}

ControlRect ToolbarPopupModel::ItemRect(const Grid& grid, int index, ControlSize client) const {
    const int frame = 2 * m_margin + 2;
    const int neededWidth =
        grid.cell.width * grid.columnsUsed + (grid.columnsUsed - 1) * m_gap + frame;
    const int neededHeight = grid.cell.height * grid.rowsUsed + (grid.rowsUsed - 1) * m_gap + frame;
    const auto stretch = [](int client, int extent) {
        const double factor = extent > 0 ? double(client) / double(extent) : 1.0;
        // Items grow with a larger client area but keep their measured size in a smaller one.
        return factor < 1.0 ? 1.0 : factor;
    };
    const double sx = stretch(client.width, neededWidth + frame - m_gap * (grid.columnsUsed - 1));
    const double sy = stretch(client.height, neededHeight + frame - m_gap * (grid.rowsUsed - 1));
    int column = 0;
    int row = 0;
    if (m_vertical) {
        // rowsUsed is zero only for an empty list, and both callers pass the index of an existing
        // item, so the division holds. With 3 rows, index 4 lands in column 1, row 1.
        column = index / grid.rowsUsed;
        row = index % grid.rowsUsed;
    } else {
        column = index % grid.columnsUsed;
        row = index / grid.columnsUsed;
    }
    // Both edges are scaled from the grid position and then truncated, so neighbours meet without
    // a hole: width 15 at factor 1.5 gives 0 to 22 and 22 to 45.
    ControlRect r{int(column * grid.cell.width * sx), int(row * grid.cell.height * sy),
                  int((column + 1) * grid.cell.width * sx), int((row + 1) * grid.cell.height * sy)};
    r = r.Offset(column * m_gap + m_margin + 1, row * m_gap + m_margin + 1);
    if (row == grid.rowsUsed - 1)
        r.bottom = client.height - m_margin - 1;
    if (column == grid.columnsUsed - 1)
        r.right = client.width - m_margin - 1;
    return r;
}

bool ToolbarPopupModel::CalcItemRect(int index, ControlSize client, ControlRect& rect) {
    if (index < 0 || index >= Count())
        return false;
    Grid grid;
    if (!MeasureGrid(grid))
        return false;
    rect = ItemRect(grid, index, client);
    return true;
}

bool ToolbarPopupModel::RecalcLayout(ControlSize client) {
    Grid grid;
    if (!MeasureGrid(grid))
        return false;
    for (int i = 0; i < Count(); ++i) {
        const ControlRect r = ItemRect(grid, i, client);
        if (At(i).rect == r)
            continue;
        At(i).rect = r;
        At(i).FreeLooks();
    }
    return true;
}

void ToolbarPopupModel::SelectByIndex(int index) {
    m_selected = index >= 0 && index < Count() ? index : -1;
}

// The first item with the id wins, and an unknown id clears the selection, whereas SelectByValue
// keeps it.
void ToolbarPopupModel::SelectById(std::int32_t itemId) {
    m_selected = -1;
    for (int i = 0; i < Count(); ++i) {
        if (At(i).commandId == itemId) {
            m_selected = i;
            break;
        }
    }
}

void ToolbarPopupModel::SelectByValue(std::int32_t value) {
    m_lastValue = value;
    for (int i = 0; i < Count(); ++i) {
        if (At(i).value == value)
            m_selected = i;
    }
}

std::int32_t ToolbarPopupModel::GetSelectedId() const {
    return m_selected >= 0 ? At(m_selected).commandId : 0;
}

std::int32_t ToolbarPopupModel::GetSelectedValue() const {
    return m_selected >= 0 ? At(m_selected).value : m_lastValue;
}

void ToolbarPopupModel::BeginShowing(std::optional<ControlPoint> parkedAt) {
    // The selection carries over from the previous showing; only the record of a choice starts
    // over.
    m_chosen = false;
    m_pointer.Begin(parkedAt);
}

int ToolbarPopupModel::ItemAt(ControlPoint point) const {
    for (int i = 0; i < Count(); ++i) {
        if (At(i).rect.Contains(point))
            return i;
    }
    return -1;
}

PopupPointer::Outcome ToolbarPopupModel::Apply(PopupPointer::Outcome outcome) {
    // Closing without a choice leaves the earlier selection in place.
    if (outcome.close && outcome.chosen >= 0) {
        m_selected = outcome.chosen;
        m_chosen = true;
    }
    return outcome;
}

PopupPointer::Outcome ToolbarPopupModel::OnMouseMove(ControlPoint point) {
    return Apply(m_pointer.Move(point, ItemAt(point)));
}

PopupPointer::Outcome ToolbarPopupModel::OnLButtonDown(ControlPoint point) {
    return Apply(m_pointer.Down(ItemAt(point)));
}

PopupPointer::Outcome ToolbarPopupModel::OnLButtonUp(ControlPoint point) {
    return Apply(m_pointer.Up(point, ItemAt(point)));
}

PopupPointer::Outcome ToolbarPopupModel::OnDismiss() {
    return Apply(m_pointer.Dismiss());
}

} // namespace ostra
