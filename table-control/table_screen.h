// What the headless table needs of its window and of its listeners: the widget implements the
// screen with Qt, the tests with a recording fake.
#pragma once

#include "table-control/table_layout.h"

namespace tabulon {

// Where the caret goes in a field that gets the focus.
enum class CaretPlacement {
    SelectAll, // the whole text selected
    Start,     // caret at the start, nothing selected
    End,       // caret at the end, nothing selected
    Keep,      // the given saved selection (or, without one, as the field has it)
};

// The selection of an edit field: [start, end) and the length of its text.
struct FieldCaret {
    int start = 0;
    int end = 0;
    int length = 0;
    bool operator==(const FieldCaret&) const = default;
};

class ITableScreen {
public:
    virtual ~ITableScreen() = default;
    // Whether the table has its window (is shown); without one some reads give the defaults.
    virtual bool HasWindow() const = 0;
    virtual TableRect ClientArea() const = 0;
    // Height of "l" in the table font.
    virtual int TextHeight() const = 0;
    virtual void Beep() = 0;
    // Repaint `area` (null: the whole window).
    virtual void Invalidate(const TableRect* area) = 0;
    // The fields' kinds, texts, lists, states, places or visibility may have changed.
    virtual void FieldsChanged() = 0;
    virtual void FocusField(int row, int column, CaretPlacement caret, const FieldCaret& saved) = 0;
    // The keyboard focus goes to the table itself (not to one of its fields).
    virtual void FocusTable() = 0;
    virtual FieldCaret CaretOf(int row, int column) const = 0;
};

// The table's three events. Fired after the data store holds the new state; a listener may
// call back into the table.
class ITableListener {
public:
    virtual ~ITableListener() = default;
    virtual void ReturnPressed(int line) = 0;
    virtual void EditKillFocus(int line, int column) = 0;
    virtual void ComboSelChanged(int line, int column, int newIndex) = 0;
};

} // namespace tabulon
