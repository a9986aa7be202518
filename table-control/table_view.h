// The table without its window: its settings, the column widths and defaults, the first visible
// line and the scroll bar, the line under the bar, and the members that change fields on screen.
// It keeps the data store and answers the store's notices so that the screen follows; the widget
// reads from it what to paint and which child fields to show (FieldAt), and passes keys, clicks
// and focus changes to it (the navigator and the line keys).
//
// Invariants:
//  1. 0 <= FirstVisibleLine(), and FirstVisibleLine() + Rows() <= UsedLines() whenever the lines
//     do not all fit (scrolling never leaves an empty last row while lines are above).
//  2. The scroll bar counts as shown only while Scrollable and UsedLines() > Rows().
//  3. Columns() == the data store's columns; the column arrays hold Columns() entries.
// Thread: the table's own.
#pragma once

#include "table-control/table_data.h"
#include "table-control/table_layout.h"
#include "table-control/table_navigator.h"
#include "table-control/table_screen.h"

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

namespace tabulon {

// A colour as RGB in the low three bytes, red lowest (the interface's colour values).
using TableColor = std::uint32_t;
constexpr TableColor TableRgb(int r, int g, int b) {
    return static_cast<TableColor>(r) | (static_cast<TableColor>(g) << 8) |
           (static_cast<TableColor>(b) << 16);
}

enum class FieldKind { Static, Edit, List };

// One field on screen, as the widget shows it.
struct FieldState {
    FieldKind kind = FieldKind::Static;
    bool shown = false;   // holds a line (rows below the used lines are hidden and disabled)
    bool enabled = false; // edit and list fields only
    bool readOnly = false;
    bool digitsOnly = false;
    bool highlighted = false; // painted fields on the selected line
    TableRect rect;
    int line = -1;                    // the data line shown, -1 when none
    const TableField* data = nullptr; // the store's field of that line, null when none
};

struct ScrollBarState {
    bool shown = false;
    int minimum = 1;
    int maximum = 1;
    int position = 1;
    TableRect rect;
};

class CTableView : private ITableDataObserver {
public:
    static constexpr int kMaxRows = 100;
    static constexpr int kMaxColumns = 100;
    static constexpr int kDefaultReadSize = 3; // what size getters give before the first put
    static constexpr int kNoActiveLine = INT_MIN;

    CTableView(ITableScreen& screen, ITableListener& events);
    CTableView(const CTableView&) = delete;
    CTableView& operator=(const CTableView&) = delete;
    ~CTableView() override;

    CTableData& Data() { return data_; }
    const CTableData& Data() const { return data_; }
    ITableScreen& Screen() { return screen_; }
    ITableListener& Events() { return events_; }
    CTableNavigator& Navigator() { return navigator_; }

    // --- Settings -----------------------------------------------------------------------
    HResult SetNumberOfRows(int rows);
    int NumberOfRows() const;
    HResult SetNumberOfColumns(int columns);
    int NumberOfColumns() const;
    HResult SetFieldHeight(int height);
    int FieldHeight() const;
    void SetFieldWidth(int width);
    int FieldWidth() const;
    void SetEditable(bool editable);
    bool Editable() const { return editable_; }
    void SetAutomaticHeight(bool on);
    bool AutomaticHeight() const { return automaticHeight_; }
    void SetAutomaticWidth(bool on);
    bool AutomaticWidth() const { return automaticWidth_; }
    void SetHeightFromTextFont(bool on);
    bool HeightFromTextFont() const { return heightFromTextFont_; }
    void SetScrollable(bool on);
    bool Scrollable() const { return scrollable_; }
    void SetLineSelectable(bool on);
    bool LineSelectable() const { return lineSelectable_; }
    void SetDrawTableLines(bool on);
    bool DrawTableLines() const { return drawTableLines_; }
    void SetShowOnlyUsedLines(bool on);
    bool ShowOnlyUsedLines() const { return showOnlyUsedLines_; }
    void SetTitleAsButtons(bool on);
    bool TitleAsButtons() const { return titleAsButtons_; }

    void SetTitleColor(TableColor color);
    TableColor TitleColor() const { return titleColor_; }
    void SetLineColor(TableColor color);
    TableColor LineColor() const { return lineColor_; }
    void SetTitleTextColor(TableColor color); // every column, and columns made later
    TableColor TitleTextColor() const { return titleTextColor_; }
    void SetBackColor(TableColor color);
    TableColor BackColor() const { return backColor_; }
    void SetTextColor(TableColor color);
    TableColor TextColor() const { return textColor_; }
    void SetBarColor(TableColor color);
    TableColor BarColor() const { return barColor_; }

    // --- Members ------------------------------------------------------------------------
    HResult SetFocus(int line, int column);
    HResult HighlightLine(int line);
    HResult EnableField(int line, int column, bool enable);
    HResult EnableColumn(int column, bool enable);
    HResult EnableRow(int line, bool enable);
    HResult SetTitleText(int column, const std::string& text);
    HResult SetColumnWidth(int column, int width);
    HResult SetNumericalInput(int column, bool digitsOnly);
    HResult InsertLine(int index, const std::string* texts, int count);
    HResult AppendLine(const std::string* texts, int count);
    HResult DeleteLine(int index);
    HResult SetCellText(int line, int column, const std::string* text);
    HResult GetRow(int line, std::vector<std::string>* texts, int count) const;
    HResult GetCell(int line, int column, std::string* text) const;
    HResult GetSelectedLine(int* line) const;
    HResult GetNumberOfUsedLines(int* lines) const;
    HResult CellAsComboBox(int line, int column, bool combo);
    HResult AddComboBoxString(int line, int column, const std::string* text);
    HResult DeleteComboBoxString(int line, int column, int index);
    HResult SetCurSel(int line, int column, int index);
    HResult DeleteAllLines();
    HResult SetFieldReadOnly(int line, int column, bool readOnly);
    HResult SetLineReadOnly(int line, bool readOnly);
    HResult SetColumnReadOnly(int column, bool readOnly);
    HResult SetColumnTitleTextColor(int column, TableColor color);
    HResult GetColumnTitleTextColor(int column, TableColor* color) const;

    // --- Layout and screen --------------------------------------------------------------
    int Rows() const { return rows_; }
    int Columns() const { return columns_; }
    int UsedLines() const { return data_.UsedLines(); }
    int FirstVisibleLine() const { return firstVisible_; }
    int UsedRowsShown() const;
    // The limit row of the navigation: the used rows shown with ShowOnlyUsedLines, else rows.
    int NavigationRows() const;
    TableGeometry Geometry() const;
    const std::vector<int>& ColumnWidths() const { return columnWidths_; }
    const std::string& TitleText(int column) const {
        return titleTexts_[static_cast<std::size_t>(column)];
    }
    TableColor ColumnTitleTextColor(int column) const {
        return titleTextColors_[static_cast<std::size_t>(column)];
    }
    ScrollBarState ScrollBar() const;
    FieldState FieldAt(int row, int column) const;
    // The same with the geometry worked out once for many fields.
    FieldState FieldAt(int row, int column, const TableGeometry& geometry) const;
    // Whether (row, column) can take the caret: a shown, enabled edit or list field.
    bool Qualifies(int row, int column) const;
    // The row on screen of the bar, kNoActiveLine when none.
    int HighlightedRow() const { return highlightedRow_; }

    // --- Scrolling (each only when Scrollable and the lines do not all fit) -------------
    // `keepCaret`: the caret follows the active line and the bar is redrawn (the scroll bar's
    // own moves). Each returns the number of lines scrolled (negative upwards).
    int ScrollLineUp(bool keepCaret);
    int ScrollLineDown(bool keepCaret);
    int ScrollPageUp(bool keepCaret);
    int ScrollPageDown(bool keepCaret);
    int ScrollToTop(bool keepCaret);
    int ScrollToBottom(bool keepCaret);
    int ScrollToThumb(int position, bool keepCaret);
    // Makes `line` the active line and scrolls it into view; true when it was visible already.
    bool MakeLineVisible(int line);
    // The bar moves to the selected line's row (when on screen).
    void RedrawBar();

    // --- From the widget ----------------------------------------------------------------
    void OnFieldClicked(int row, int column);
    void OnFieldFocusLost(int row, int column);
    void OnFieldEdited(int row, int column, const std::string& text);
    void OnListChosen(int row, int column, int index);
    // The table window got the focus; `fromOwnField` when a field of this table had it before.
    void OnTableFocusIn(bool fromOwnField);
    // A key on the table window itself (read-only tables); true when it was used.
    bool OnTableKey(TableKey key);
    void OnTableClick(int x, int y);
    void OnTableDoubleClick(int x, int y);

private:
    HResult AfterLineInserted(int index, int usedLines) override;
    HResult AfterLineDeleted(int index, int usedLines) override;
    HResult AfterAllLinesDeleted() override;
    void RefreshField(int line, int column) override;

    TableLayoutSettings LayoutSettings() const;
    bool CanScroll() const;
    int MoveFirstVisible(int first, bool keepCaret);
    void RefreshAfterScroll(bool keepCaret);
    HResult MakeRoomForScrollBar();
    void TakeBackScrollBarRoom();
    void InvalidateRow(int row);
    void InvalidateAll();
    void ResetColumns();
    bool LineOnScreen(int line) const;

    ITableScreen& screen_;
    ITableListener& events_;
    CTableData data_;
    CTableNavigator navigator_;

    int rows_ = 0;
    int columns_ = 0;
    int fieldHeight_ = 0;
    int fieldWidth_ = 0;
    bool editable_ = false;
    bool automaticHeight_ = true;
    bool automaticWidth_ = true;
    bool heightFromTextFont_ = false;
    bool scrollable_ = false;
    bool lineSelectable_ = false;
    bool drawTableLines_ = true;
    bool showOnlyUsedLines_ = false;
    bool titleAsButtons_ = true;
    TableColor titleColor_ = TableRgb(255, 0, 0);
    TableColor lineColor_ = TableRgb(0, 0, 0);
    TableColor titleTextColor_ = TableRgb(255, 255, 255);
    TableColor backColor_ = TableRgb(220, 220, 220);
    TableColor textColor_ = TableRgb(0, 0, 0);
    TableColor barColor_ = TableRgb(0, 0, 0);

    std::vector<int> columnWidths_;
    std::vector<bool> columnEnabledDefaults_;
    std::vector<bool> columnReadOnlyDefaults_;
    std::vector<std::string> titleTexts_;
    std::vector<TableColor> titleTextColors_;
    std::vector<bool> digitsOnly_; // [row * columns + column], lost when the grid is rebuilt

    int firstVisible_ = 0;
    bool scrollBarShown_ = false;
    int highlightedRow_ = kNoActiveLine;
};

} // namespace tabulon
