// The table's data store: its lines in order and, for every field of a line, the text, the
// drop-down list entries and selection and the enabled, read-only and list flags, plus the active
// and the selected line. Independent of what is on screen; the view it tells after every
// structural change brings the screen up to date.
//
// Invariants:
//  1. 0 <= UsedLines() <= Capacity(); Capacity() is 0 before the columns are set and then a
//     multiple of kLineBlock, never below kLineBlock.
//  2. Every used line holds exactly Columns() fields.
//  3. SelectedLine() is -1 or a used line; ActiveLine() is negative (none) or any number the view
//     set (it may name a row beyond the used lines, as the navigation leaves it).
//  4. No text is longer than kMaxTextLength, no list has more than kMaxEntries entries of at
//     most kMaxEntryLength characters: a call that would break this fails with E_INVALIDARG and
//     changes nothing.
// Thread: the table's own (the one that created it); nothing is locked.
#pragma once

#include <platform/automation/hresult.h>

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tabulon {

using platform::HResult;

// What the store tells its view after a change; each returns the view's result, which the store
// passes on (a failure becomes E_FAIL).
class ITableDataObserver {
public:
    virtual ~ITableDataObserver() = default;
    virtual HResult AfterLineInserted(int index, int usedLines) = 0;
    virtual HResult AfterLineDeleted(int index, int usedLines) = 0;
    virtual HResult AfterAllLinesDeleted() = 0;
    // A field's text changed through SetFieldText with the refresh option.
    virtual void RefreshField(int line, int column) = 0;
};

struct TableField {
    std::vector<std::string> entries;
    int nextEntrySlot = 0;
    int selection = -1; // -1: none; may name no entry after entries were deleted
    std::optional<std::string> text;
    bool enabled = true;
    bool readOnly = false;
    bool list = false;
};

class CTableData {
public:
    static constexpr int kLineBlock = 256;
    // A line block is given back only when the used lines fall this far below the block
    // boundary, so that a table filled to the boundary does not grow and shrink on every line.
    static constexpr int kShrinkSlack = 50;
    static constexpr int kMaxEntries = 1000;
    static constexpr int kMaxEntryLength = 1024;
    static constexpr int kMaxTextLength = 64000;

    void SetObserver(ITableDataObserver* observer) { observer_ = observer; }

    // A different count discards every line; the same count changes nothing.
    HResult SetColumns(int columns);
    int Columns() const { return columns_; }
    int UsedLines() const { return used_; }
    int Capacity() const { return static_cast<int>(lines_.size()); }

    // `texts` points to `count` texts; null is the interface's null array.
    HResult InsertLine(int index, const std::string* texts, int count);
    HResult AppendLine(const std::string* texts, int count) {
        return InsertLine(used_, texts, count);
    }
    HResult DeleteLine(int index);
    HResult DeleteAllLines();

    // A null text is refused (E_INVALIDARG).
    HResult SetFieldText(int line, int column, const std::string* text, bool refresh);
    // The stored text, or none; indices outside: E_INVALIDARG.
    HResult GetFieldText(int line, int column, std::optional<std::string_view>* text) const;
    // The line's texts of all columns (none where a field has no text), in one reused buffer.
    HResult GetRowTexts(int line, int count, std::span<const std::string* const>* row);

    HResult AddListEntry(int line, int column, const std::string* text);
    HResult DeleteListEntry(int line, int column, int index);
    HResult GetListEntry(int line, int column, int index, std::string* entry) const;
    HResult SetSelection(int line, int column, int index);

    // The flags the view writes and the state refresher reads back; indices outside: E_INVALIDARG.
    HResult SetEnabled(int line, int column, bool enabled);
    HResult SetReadOnly(int line, int column, bool readOnly);
    HResult SetList(int line, int column, bool list);

    // Null when the line or column is outside.
    const TableField* Field(int line, int column) const;

    int SelectedLine() const { return selectedLine_; }
    void SetSelectedLine(int line) { selectedLine_ = line; }
    int ActiveLine() const { return activeLine_; }
    void SetActiveLine(int line) { activeLine_ = line; }

private:
    TableField* MutableField(int line, int column);
    HResult Notify(HResult viewResult) const;

    ITableDataObserver* observer_ = nullptr;
    int columns_ = 0;
    int used_ = 0;
    // One slot per line of the capacity; each used slot holds Columns() fields.
    std::vector<std::vector<TableField>> lines_;
    std::vector<const std::string*> rowBuffer_;
    int selectedLine_ = -1;
    int activeLine_ = -1;
};

} // namespace tabulon
