// Mouse and keys of the database list.
#include <data-server/database/document/database_list_input.h>

#include <data-server/database/document/database_document.h>
#include <data-server/database/document/database_list_table.h>

#include <algorithm>

namespace ostra {

namespace {
// Turns presses, releases and keys into a current row in the table and a selection in the
// document. Three things are remembered between events: the anchor of a Shift range (-1 for none),
// the add mode, and a press on a selected row that still waits for its release. Mouse events are
// offered to the column drag first and reach the rows only if it declines them. Keys that move the
// current row run PrepareMove, then MoveTo, which ends in FinishMove, where the range from the
// anchor is selected.
constexpr std::int32_t kSidewaysStep = 10;
} // namespace

// Takes the two ends in either order: from 7 to 4 selects 4, 5, 6 and 7. It only adds, so a caller
// that wants the range alone deselects first.
void CDatabaseListInput::SelectRange(std::int32_t from, std::int32_t to) {
    CDatabaseDocument& document = m_table.Document();
    // -1 is the anchor's value for none, so callers may pass m_anchor untested.
    if (to < 0) {
        document.SelectRecord(from);
        return;
    }
    for (std::int32_t row = std::min(from, to); row <= std::max(from, to); ++row)
        document.SelectRecord(row);
}

bool CDatabaseListInput::Press(std::int32_t x, std::int32_t y, ListModifiers keys,
                               bool autoArrange) {
    // The drag is tried before the rows because a column border can be caught at any height, not
    // only in the header.
    if (m_table.BeginColumnDrag(x, y, autoArrange))
        return true;
    const std::int32_t row = m_table.HitRow(x, y);
    if (row < 0)
        return false;
    // Handling this press at once could clear the selection that a drag of the selected records
    // needs.
    if (m_table.IsRowSelected(row)) {
        m_pressedOnSelected = true; // the release decides
        return false;
    }
    PressRow(row, keys);
    return false;
}

void CDatabaseListInput::PressRow(std::int32_t row, ListModifiers keys) {
    CDatabaseDocument& document = m_table.Document();
    if (!keys.shift) {
        m_anchor = -1;
        if (!keys.ctrl)
            document.DeselectRecord(-1);
    } else if (m_anchor < 0) {
        // The anchor has to be taken before the current row moves to the pressed one; afterwards
        // the range would be that single row.
        m_anchor = m_table.CurrentRow();
    }
    m_addMode = false;
    const std::int32_t before = m_table.CurrentRow();
    m_table.SetCurrentRow(row);
    const std::int32_t current = m_table.CurrentRow();
    const bool changed = current != before;
    // Ctrl adds to the selection. With Shift there is an anchor: anchor 2 and a press on 5 add
    // rows 2 to 5. Without Shift the anchor was cleared above, and the one row is toggled.
    if (keys.ctrl) {
        if (m_anchor >= 0)
            SelectRange(current, m_anchor);
        else if (document.IsRecordSelected(current))
            document.DeselectRecord(current);
        else
            document.SelectRecord(current);
    } else if (changed) {
        // Shift did not clear the selection above, so it is cleared here and the range is
        // replaced: with anchor 2 and current row 6, a Shift press on 4 leaves 2 to 4.
        document.DeselectRecord(-1);
        SelectRange(current, m_anchor);
    }
    if (changed)
        document.SetCurrentRecord(current);
}

void CDatabaseListInput::CancelPress() {
    m_pressedOnSelected = false;
}

bool CDatabaseListInput::Release(std::int32_t x, std::int32_t y, ListModifiers keys) {
    if (m_table.EndColumnDrag(x))
        return true;
    if (m_pressedOnSelected) {
        m_pressedOnSelected = false;
        // The row under the release point counts, not the one that was pressed; a release outside
        // the rows changes nothing.
        const std::int32_t row = m_table.HitRow(x, y);
        if (row >= 0)
            PressRow(row, keys);
    }
    return false;
}

void CDatabaseListInput::DoubleClick(std::int32_t x, std::int32_t y, ListModifiers keys) {
    if (keys.shift || keys.ctrl)
        return;
    const std::int32_t row = m_table.HitRow(x, y);
    if (row < 0)
        return;
    CDatabaseDocument& document = m_table.Document();
    if (row != m_table.CurrentRow()) {
        m_table.SetCurrentRow(row);
        document.DeselectRecord(-1);
        document.SetCurrentRecord(row);
    }
    (void)document.LoadRecord(m_table.CurrentRow(), false);
}

// Must run before the current row moves, as a new Shift range is anchored at the row being left.
// In add mode both the selection and the anchor stay as they are.
void CDatabaseListInput::PrepareMove(bool shift) {
    if (m_addMode)
        return;
    if (!shift) {
        m_table.Document().DeselectRecord(-1);
        m_anchor = -1;
    } else if (m_anchor < 0) {
        m_anchor = m_table.CurrentRow();
    }
}

// Runs after the move. Outside add mode the old range is dropped first, so moving back towards the
// anchor shrinks the selection; in add mode ranges accumulate.
void CDatabaseListInput::FinishMove() {
    if (m_anchor < 0)
        return;
    if (!m_addMode)
        m_table.Document().DeselectRecord(-1);
    SelectRange(m_table.CurrentRow(), m_anchor);
}

void CDatabaseListInput::MoveTo(std::int32_t row) {
    m_table.SetCurrentRow(row);
    // The row is read back because the table clamps it: Up on row 0 passes -1 and stays on row 0.
    m_table.Document().SetCurrentRecord(m_table.CurrentRow());
    FinishMove();
}

bool CDatabaseListInput::Key(ListKey key, ListModifiers keys) {
    const std::int32_t current = m_table.CurrentRow();
    // At least one row, so the page keys still move when the window is too low to show a full row.
    const std::int32_t page = std::max(m_table.FullRows(), 1);
    CDatabaseDocument& document = m_table.Document();
    switch (key) {
    case ListKey::Up:
    case ListKey::Down:
        PrepareMove(keys.shift);
        MoveTo(current + (key == ListKey::Up ? -1 : 1));
        return true;
    case ListKey::PageUp:
    case ListKey::PageDown: {
        const std::int32_t sign = key == ListKey::PageUp ? -1 : 1;
        if (keys.ctrl) {
            m_table.SetHorizontalOffset(m_table.HorizontalOffset() + sign * m_table.ClientWidth());
            return true;
        }
        PrepareMove(keys.shift);
        MoveTo(current + sign * page);
        return true;
    }
    case ListKey::Home:
    case ListKey::End:
        if (!keys.ctrl) {
            // End passes the total width, which is past the last useful offset; the table's
            // LayOutClient brings it back into range.
            m_table.SetHorizontalOffset(key == ListKey::Home ? 0 : m_table.TotalWidth());
            return true;
        }
        PrepareMove(keys.shift);
        MoveTo(key == ListKey::Home ? 0 : m_table.DataRowCount() - 1);
        return true;
    case ListKey::Left:
    case ListKey::Right:
        m_table.SetHorizontalOffset(m_table.HorizontalOffset() +
                                    (key == ListKey::Left ? -kSidewaysStep : kSidewaysStep));
        return true;
    case ListKey::Enter:
    case ListKey::Space:
        // Outside add mode these keys are taken as handled but change nothing.
        if (!m_addMode)
            return true;
        if (document.IsRecordSelected(current))
            document.DeselectRecord(current);
        else
            document.SelectRecord(current);
        return true;
    case ListKey::F8:
        if (!keys.shift)
            return false;
        m_addMode = !m_addMode;
        if (m_addMode)
            document.SelectRecord(current);
        return true;
    case ListKey::Other:
        return false;
    }
    return false;
}

} // namespace ostra
