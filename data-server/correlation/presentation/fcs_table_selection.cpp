/*
 * Turns clicks and keys into calls on the result table and its container, and returns what the
 * pane has to do next. Visible rows are mapped to a data set index and repeat; a row with a
 * negative index has no curve and is passed over. Mouse and keyboard share m_anchor, the fixed end
 * of a range (-1: none), and m_addMode. A keyboard move runs BeginKeyMove, the move, then
 * EndKeyMove: the first needs the old current row for the anchor, the last selects from the new
 * row to it.
 */
#include <data-server/correlation/presentation/fcs_table_selection.h>

#include <data-server/correlation/presentation/fcs_result_table.h>
#include <data-server/correlation/presentation/fcs_table_curves.h>

#include <algorithm>

namespace ostra {

void CFcsTableSelection::Reset() {
    m_addMode = false;
    m_anchor = -1;
}

void CFcsTableSelection::SetCurrentRow(std::int32_t visibleRow) {
    m_table.SetCurrentRow(visibleRow);
    CFcsDataContainer* data = m_table.GetContainer();
    // The row is read back from the table, so that the current curve follows the row the table
    // really took.
    const auto [gi, repeat] = m_table.GetRowCurve(m_table.VisibleRowToRow(m_table.GetCurrentRow()));
    if (data && gi >= 0)
        (void)FcsTableCurves(*data).SetCurrentCurve(gi, repeat);
}

void CFcsTableSelection::SelectRows(std::int32_t from, std::int32_t to) {
    CFcsDataContainer* data = m_table.GetContainer();
    if (!data)
        return;
    // The ends may come in either order: (7, 3) selects 3 to 7, (5, -1) only 5. Rows selected
    // before stay selected.
    const std::int32_t first = to < 0 ? from : std::min(from, to);
    const std::int32_t last = to < 0 ? from : std::max(from, to);
    for (std::int32_t v = first; v <= last; ++v) {
        const auto [gi, repeat] = m_table.GetRowCurve(m_table.VisibleRowToRow(v));
        if (gi >= 0)
            (void)FcsTableCurves(*data).SetCurveSelected(gi, repeat, true);
    }
}

void CFcsTableSelection::DeselectRows(std::int32_t visibleRow) {
    CFcsDataContainer* data = m_table.GetContainer();
    if (!data)
        return;
    if (visibleRow < 0) {
        (void)data->ClearSelection();
        return;
    }
    const auto [gi, repeat] = m_table.GetRowCurve(m_table.VisibleRowToRow(visibleRow));
    if (gi >= 0)
        (void)FcsTableCurves(*data).SetCurveSelected(gi, repeat, false);
}

bool CFcsTableSelection::IsRowSelected(std::int32_t visibleRow) const {
    return m_table.IsVisibleRowSelected(visibleRow);
}

void CFcsTableSelection::ToggleRow(std::int32_t visibleRow) {
    if (IsRowSelected(visibleRow))
        DeselectRows(visibleRow);
    else
        SelectRows(visibleRow);
}

FcsTableReaction CFcsTableSelection::ButtonDown(std::int32_t x, std::int32_t y, bool shift,
                                                bool ctrl) {
    FcsTableReaction reaction;
    reaction.handled = true;
    // The anchor and the Ctrl case below need the row that was current before the click, so both
    // come before OnButtonDown.
    if (shift) {
        if (m_anchor < 0)
            m_anchor = m_table.GetCurrentRow();
    } else {
        m_anchor = -1;
        // A first Ctrl click also takes in the old current row: with row 2 current and nothing
        // selected, Ctrl on row 5 leaves 2 and 5 selected.
        if (!ctrl && m_table.HasSelection()) {
            DeselectRows(-1);
            reaction.redraw = reaction.notify = true;
        } else if (ctrl && !m_table.HasSelection()) {
            SelectRows(m_table.GetCurrentRow());
        }
    }
    const FcsGridMouse mouse = m_table.OnButtonDown(x, y);
    reaction.capture = mouse.capture;
    if (mouse.currentRowChanged)
        SetCurrentRow(m_table.GetCurrentRow());
    m_addMode = false;
    // Ctrl acts even when the row stays the same and keeps the selection: with an anchor it adds
    // the range, otherwise it toggles the row. Without Ctrl a changed row clears the selection,
    // and Shift then selects the range from the anchor.
    if (ctrl) {
        if (m_anchor >= 0)
            SelectRows(m_table.GetCurrentRow(), m_anchor);
        else
            ToggleRow(m_table.GetCurrentRow());
        reaction.redraw = reaction.notify = true;
    } else if (mouse.currentRowChanged) {
        DeselectRows(-1);
        if (m_anchor >= 0)
            SelectRows(m_table.GetCurrentRow(), m_anchor);
        reaction.redraw = reaction.notify = true;
    }
    return reaction;
}

// In add mode neither selection nor anchor is touched before a move.
void CFcsTableSelection::BeginKeyMove(bool shift) {
    if (m_addMode)
        return;
    if (!shift) {
        DeselectRows(-1);
        m_anchor = -1;
    } else if (m_anchor < 0) {
        m_anchor = m_table.GetCurrentRow();
    }
}

void CFcsTableSelection::EndKeyMove() {
    if (m_anchor < 0)
        return;
    // Clearing first lets a range shrink: with the anchor at 4, moving to 6 and back to 5 leaves 4
    // and 5 selected. In add mode the range is added instead.
    if (!m_addMode)
        DeselectRows(-1);
    SelectRows(m_table.GetCurrentRow(), m_anchor);
}

FcsTableReaction CFcsTableSelection::MoveBy(std::int32_t rows, bool shift) {
    BeginKeyMove(shift);
    SetCurrentRow(m_table.GetCurrentRow() + rows);
    EndKeyMove();
    FcsTableReaction reaction;
    reaction.handled = reaction.redraw = reaction.relayout = reaction.notify = true;
    return reaction;
}

FcsTableReaction CFcsTableSelection::KeyDown(FcsTableKey key, bool shift, bool ctrl) {
    FcsTableReaction reaction;
    // At least 1, so that the page keys still move when no row fits completely.
    const std::int32_t page = std::max(1, m_table.GetFullyVisibleRows());
    // Scrolling leaves the current row alone but follows the selection rules of a move: without
    // Shift, outside add mode, the selection is cleared.
    const auto scrollTo = [&](std::int32_t pixels) {
        BeginKeyMove(shift);
        m_table.SetHorizontalScroll(pixels);
        EndKeyMove();
        reaction.handled = reaction.redraw = reaction.relayout = true;
        return reaction;
    };
    switch (key) {
    case FcsTableKey::Up:
        return MoveBy(-1, shift);
    case FcsTableKey::Down:
        return MoveBy(1, shift);
    case FcsTableKey::PageUp:
    case FcsTableKey::PageDown: {
        const std::int32_t sign = key == FcsTableKey::PageUp ? -1 : 1;
        if (ctrl)
            return scrollTo(m_table.GetHorizontalScroll() + sign * m_table.GetViewWidth());
        return MoveBy(sign * page, shift);
    }
    case FcsTableKey::Home:
        if (ctrl)
            return MoveBy(-m_table.GetCurrentRow(), shift);
        return scrollTo(0);
    case FcsTableKey::End:
        // With 20 rows shown and row 4 current this moves by 15, to row 19, the last.
        if (ctrl)
            return MoveBy(m_table.GetShownRowCount() - 1 - m_table.GetCurrentRow(), shift);
        return scrollTo(m_table.GetTotalWidth());
    case FcsTableKey::Left:
    case FcsTableKey::Right:
        // Unlike scrollTo, this leaves selection and anchor as they are.
        m_table.SetHorizontalScroll(m_table.GetHorizontalScroll() +
                                    (key == FcsTableKey::Left ? -10 : 10));
        reaction.handled = reaction.redraw = reaction.relayout = true;
        return reaction;
    case FcsTableKey::F8:
        if (!shift)
            return reaction;
        m_addMode = !m_addMode;
        // Only entering the mode selects the current row; leaving it keeps the selection.
        if (m_addMode)
            SelectRows(m_table.GetCurrentRow());
        // Taken here: passed on, the container view would hand it back to the table.
        reaction.handled = reaction.redraw = reaction.notify = true;
        return reaction;
    case FcsTableKey::Space:
    case FcsTableKey::Return:
        if (!m_addMode)
            return reaction;
        ToggleRow(m_table.GetCurrentRow());
        reaction.handled = reaction.redraw = reaction.notify = true;
        return reaction;
    case FcsTableKey::Other:
        break;
    }
    return reaction;
}

} // namespace ostra
