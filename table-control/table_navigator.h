// The caret's way between the fields of an editable table: Tab and Shift+Tab, the arrows, the
// page keys, Enter and Escape in a field, with the active line following every row moved and
// the table scrolling where the fields end. Which fields can take the caret and how the table
// scrolls come from the view.
#pragma once

namespace tabulon {

enum class TableKey {
    Tab,
    Enter,
    Shift,
    Escape,
    PageUp,
    PageDown,
    End,
    Home,
    Left,
    Up,
    Right,
    Down
};

class CTableView;

class CTableNavigator {
public:
    explicit CTableNavigator(CTableView& view) : view_(view) {}

    // A key pressed in the field at (row, column) on screen. True when the table used the key,
    // which the field then does not see.
    bool OnFieldKey(int row, int column, TableKey key, bool shift);
    void OnShiftReleased() { shift_ = false; }

    int CurrentRow() const { return row_; }
    int CurrentColumn() const { return column_; }
    void SetCurrent(int row, int column) {
        row_ = row;
        column_ = column;
    }

private:
    void NextField(bool byTab);
    void PreviousField(bool byTab);
    void Vertical(bool down);
    void PageKey(bool down);
    void MoveActiveLine(int by);

    CTableView& view_;
    int row_ = 0;
    int column_ = 0;
    bool shift_ = false;
};

// The keys of a read-only table with line selection (Up, Down, Page Up, Page Down, Home, End):
// they move the selected line and the bar. True when the key was one of them.
bool HandleLineKey(CTableView& view, TableKey key);

} // namespace tabulon
