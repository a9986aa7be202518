// How the result table's pane turns clicks and keys into the current curve and the selection:
// plain, Ctrl, Shift and Ctrl+Shift clicks, keyboard moves with their anchor, and the add mode
// (Shift+F8) in which moves keep the selection and Space toggles a row. The selection belongs to
// the data container; the anchor and the add mode to the pane.
//
// User-interface thread only.
#pragma once

#include <data-server/correlation/presentation/fcs_result_grid.h>

#include <cstdint>

namespace ostra {

class CFcsResultTable;

enum class FcsTableKey : int {
    Up,
    Down,
    PageUp,
    PageDown,
    Home,
    End,
    Left,
    Right,
    F8,
    Space,
    Return,
    Other,
};

// What the pane does after a click or key.
struct FcsTableReaction {
    bool handled = false;  // false: default processing
    bool notify = false;   // post the change of current curve or selection to the panes
    bool redraw = false;   // invalidate
    bool relayout = false; // lay the grid out again
    bool capture = false;  // capture the mouse
};

class CFcsTableSelection {
public:
    explicit CFcsTableSelection(CFcsResultTable& table) : m_table(table) {}

    FcsTableReaction ButtonDown(std::int32_t x, std::int32_t y, bool shift, bool ctrl);
    FcsTableReaction KeyDown(FcsTableKey key, bool shift, bool ctrl);

    // The grid's current row and the document's current curve.
    void SetCurrentRow(std::int32_t visibleRow);
    // One visible row, or with `to` >= 0 every one from `from` to `to`.
    void SelectRows(std::int32_t from, std::int32_t to = -1);
    // One visible row, or the whole selection with -1.
    void DeselectRows(std::int32_t visibleRow);
    bool IsRowSelected(std::int32_t visibleRow) const;

    bool IsAddMode() const { return m_addMode; }
    std::int32_t GetAnchor() const { return m_anchor; }
    // Ends the add mode and drops the anchor (a new table).
    void Reset();

private:
    void ToggleRow(std::int32_t visibleRow);
    void BeginKeyMove(bool shift);
    void EndKeyMove();
    FcsTableReaction MoveBy(std::int32_t rows, bool shift);

    CFcsResultTable& m_table;
    bool m_addMode = false;
    std::int32_t m_anchor = -1;
};

} // namespace ostra
