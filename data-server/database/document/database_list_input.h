// What the mouse and the keys do in a database window's list: border and header drags, the
// current row and the selection (plain, Shift and Ctrl clicks, a press on a selected row that
// decides at the release, the add mode of Shift+F8), the keys that move the current row or
// scroll sideways, and the double-click that loads a record. The view feeds it client points
// and keys and repaints after it.
//
// States: idle --press on a border/header--> dragging --release--> idle (layout stored);
// idle --press on a selected row--> pressed on selected --release--> idle.
#pragma once

#include <cstdint>

namespace ostra {

class CDatabaseListTable;

enum class ListKey { Up, Down, PageUp, PageDown, Home, End, Left, Right, Enter, Space, F8, Other };

struct ListModifiers {
    bool shift = false;
    bool ctrl = false;
};

class CDatabaseListInput {
public:
    explicit CDatabaseListInput(CDatabaseListTable& table) : m_table(table) {}

    // With `autoArrange` no border can be dragged. True when a drag started.
    bool Press(std::int32_t x, std::int32_t y, ListModifiers keys, bool autoArrange);
    // True when a drag was finished: its layout is then to be stored.
    bool Release(std::int32_t x, std::int32_t y, ListModifiers keys);
    void DoubleClick(std::int32_t x, std::int32_t y, ListModifiers keys);
    // The press on a selected row became a drag of the records: the release decides nothing.
    void CancelPress();
    bool PressedOnSelected() const { return m_pressedOnSelected; }
    // False for a key the list does not handle.
    bool Key(ListKey key, ListModifiers keys);

    bool InAddMode() const { return m_addMode; }
    std::int32_t Anchor() const { return m_anchor; }

private:
    // A press on row `row`, as it is handled at once or, for a selected row, at the release.
    void PressRow(std::int32_t row, ListModifiers keys);
    // The rows from `from` to `to` (both included) are selected; `to` < 0: only `from`.
    void SelectRange(std::int32_t from, std::int32_t to);
    void PrepareMove(bool shift);
    void FinishMove();
    void MoveTo(std::int32_t row);

    CDatabaseListTable& m_table;
    std::int32_t m_anchor = -1;
    bool m_addMode = false;
    bool m_pressedOnSelected = false;
};

} // namespace ostra
