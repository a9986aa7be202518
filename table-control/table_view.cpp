#include "table-control/table_view.h"

#include <algorithm>

namespace tabulon {

using platform::E_FAIL;
using platform::E_INVALIDARG;
using platform::S_OK;

CTableView::CTableView(ITableScreen& screen, ITableListener& events)
    : screen_(screen), events_(events), navigator_(*this) {
    data_.SetObserver(this);
}

CTableView::~CTableView() {
    data_.SetObserver(nullptr);
}

// --- Settings ---------------------------------------------------------------------------------

HResult CTableView::SetNumberOfRows(int rows) {
    if (rows < 1 || rows > kMaxRows) {
        return E_INVALIDARG;
    }
    if (rows != rows_) {
        if (scrollBarShown_) {
            TakeBackScrollBarRoom();
        }
        rows_ = rows;
        firstVisible_ = 0;
        digitsOnly_.assign(static_cast<std::size_t>(rows_) * static_cast<std::size_t>(columns_),
                           false);
        highlightedRow_ = kNoActiveLine;
        navigator_.SetCurrent(0, 0);
    }
    // Even the same count empties the table.
    const HResult deleted = data_.DeleteAllLines();
    InvalidateAll();
    return deleted;
}

int CTableView::NumberOfRows() const {
    return rows_ == 0 && !screen_.HasWindow() ? kDefaultReadSize : rows_;
}

void CTableView::ResetColumns() {
    const auto n = static_cast<std::size_t>(columns_);
    columnWidths_.assign(n, fieldWidth_);
    columnReadOnlyDefaults_.assign(n, false);
    columnEnabledDefaults_.assign(n, true);
    titleTexts_.assign(n, " ");
    titleTextColors_.assign(n, titleTextColor_);
    digitsOnly_.assign(static_cast<std::size_t>(rows_) * n, false);
}

HResult CTableView::SetNumberOfColumns(int columns) {
    if (columns < 1 || columns > kMaxColumns) {
        return E_INVALIDARG;
    }
    const HResult stored = data_.SetColumns(columns);
    if (stored != S_OK) {
        return stored;
    }
    if (columns != columns_) {
        if (scrollBarShown_) {
            TakeBackScrollBarRoom();
        }
        columns_ = columns;
        ResetColumns();
        firstVisible_ = 0;
        highlightedRow_ = kNoActiveLine;
        navigator_.SetCurrent(0, 0);
        screen_.FieldsChanged();
    }
    InvalidateAll();
    return S_OK;
}

int CTableView::NumberOfColumns() const {
    return columns_ == 0 && !screen_.HasWindow() ? kDefaultReadSize : columns_;
}

HResult CTableView::SetFieldHeight(int height) {
    if (height < 1 || height > 1000) {
        return E_INVALIDARG;
    }
    fieldHeight_ = height;
    InvalidateAll();
    return S_OK;
}

int CTableView::FieldHeight() const {
    return fieldHeight_ == 0 && !screen_.HasWindow() ? kDefaultReadSize : fieldHeight_;
}

void CTableView::SetFieldWidth(int width) {
    fieldWidth_ = width;
    std::fill(columnWidths_.begin(), columnWidths_.end(), width);
    InvalidateAll();
}

int CTableView::FieldWidth() const {
    return fieldWidth_ == 0 && !screen_.HasWindow() ? kDefaultReadSize : fieldWidth_;
}

void CTableView::SetEditable(bool editable) {
    if (editable == editable_) {
        return;
    }
    editable_ = editable;
    screen_.FieldsChanged();
    InvalidateAll();
}

namespace {

void SetFlag(bool& flag, bool value, ITableScreen& screen) {
    flag = value;
    screen.FieldsChanged();
    screen.Invalidate(nullptr);
}

} // namespace

void CTableView::SetAutomaticHeight(bool on) {
    SetFlag(automaticHeight_, on, screen_);
}
void CTableView::SetAutomaticWidth(bool on) {
    SetFlag(automaticWidth_, on, screen_);
}
void CTableView::SetHeightFromTextFont(bool on) {
    SetFlag(heightFromTextFont_, on, screen_);
}
void CTableView::SetScrollable(bool on) {
    SetFlag(scrollable_, on, screen_);
}
void CTableView::SetDrawTableLines(bool on) {
    SetFlag(drawTableLines_, on, screen_);
}
void CTableView::SetShowOnlyUsedLines(bool on) {
    SetFlag(showOnlyUsedLines_, on, screen_);
}
void CTableView::SetTitleAsButtons(bool on) {
    SetFlag(titleAsButtons_, on, screen_);
}

void CTableView::SetLineSelectable(bool on) {
    lineSelectable_ = on;
    RedrawBar();
    InvalidateAll();
}

void CTableView::SetTitleColor(TableColor color) {
    titleColor_ = color;
    InvalidateAll();
}
void CTableView::SetLineColor(TableColor color) {
    lineColor_ = color;
    InvalidateAll();
}
void CTableView::SetTitleTextColor(TableColor color) {
    titleTextColor_ = color;
    std::fill(titleTextColors_.begin(), titleTextColors_.end(), color);
    InvalidateAll();
}
void CTableView::SetBackColor(TableColor color) {
    backColor_ = color;
    screen_.FieldsChanged();
    InvalidateAll();
}
void CTableView::SetTextColor(TableColor color) {
    textColor_ = color;
    screen_.FieldsChanged();
    InvalidateAll();
}
void CTableView::SetBarColor(TableColor color) {
    barColor_ = color;
    InvalidateAll();
}

// --- Members ----------------------------------------------------------------------------------

HResult CTableView::SetFocus(int line, int column) {
    if (!editable_ || line < 0 || line >= UsedLines()) {
        return S_OK;
    }
    if (column < 0 || column >= columns_) {
        return E_FAIL;
    }
    MakeLineVisible(line);
    if (!LineOnScreen(line)) {
        return S_OK; // a table that cannot scroll does not show it
    }
    navigator_.SetCurrent(line - firstVisible_, column);
    screen_.FocusField(line - firstVisible_, column, CaretPlacement::SelectAll, {});
    return S_OK;
}

HResult CTableView::HighlightLine(int line) {
    if (!lineSelectable_ || line < 0 || line >= UsedLines()) {
        return S_OK;
    }
    MakeLineVisible(line);
    data_.SetActiveLine(line);
    data_.SetSelectedLine(line);
    RedrawBar();
    return S_OK;
}

HResult CTableView::EnableField(int line, int column, bool enable) {
    if (data_.SetEnabled(line, column, enable) != S_OK) {
        return E_FAIL;
    }
    if (LineOnScreen(line)) {
        screen_.FieldsChanged();
    }
    return S_OK;
}

HResult CTableView::EnableColumn(int column, bool enable) {
    if (column < 0 || column >= columns_) {
        return E_FAIL;
    }
    for (int line = 0; line < UsedLines(); ++line) {
        if (EnableField(line, column, enable) != S_OK) {
            return E_FAIL;
        }
    }
    columnEnabledDefaults_[static_cast<std::size_t>(column)] = enable;
    return S_OK;
}

HResult CTableView::EnableRow(int line, bool enable) {
    for (int column = 0; column < columns_; ++column) {
        if (EnableField(line, column, enable) != S_OK) {
            return E_FAIL;
        }
    }
    return columns_ > 0 ? S_OK : E_FAIL;
}

HResult CTableView::SetFieldReadOnly(int line, int column, bool readOnly) {
    if (data_.SetReadOnly(line, column, readOnly) != S_OK) {
        return E_FAIL;
    }
    if (LineOnScreen(line)) {
        screen_.FieldsChanged();
    }
    return S_OK;
}

HResult CTableView::SetLineReadOnly(int line, bool readOnly) {
    for (int column = 0; column < columns_; ++column) {
        if (SetFieldReadOnly(line, column, readOnly) != S_OK) {
            return E_FAIL;
        }
    }
    return columns_ > 0 ? S_OK : E_FAIL;
}

HResult CTableView::SetColumnReadOnly(int column, bool readOnly) {
    if (column < 0 || column >= columns_) {
        return E_FAIL;
    }
    for (int line = 0; line < UsedLines(); ++line) {
        if (SetFieldReadOnly(line, column, readOnly) != S_OK) {
            return E_FAIL;
        }
    }
    columnReadOnlyDefaults_[static_cast<std::size_t>(column)] = readOnly;
    return S_OK;
}

HResult CTableView::SetTitleText(int column, const std::string& text) {
    if (column < 0 || column >= columns_) {
        return E_INVALIDARG;
    }
    titleTexts_[static_cast<std::size_t>(column)] = text;
    const TableGeometry geometry = Geometry();
    screen_.Invalidate(&geometry.title);
    return S_OK;
}

HResult CTableView::SetColumnTitleTextColor(int column, TableColor color) {
    if (column < 0 || column >= columns_) {
        return E_INVALIDARG;
    }
    titleTextColors_[static_cast<std::size_t>(column)] = color;
    const TableGeometry geometry = Geometry();
    screen_.Invalidate(&geometry.title);
    return S_OK;
}

HResult CTableView::GetColumnTitleTextColor(int column, TableColor* color) const {
    if (column < 0 || column >= columns_ || color == nullptr) {
        return E_INVALIDARG;
    }
    *color = titleTextColors_[static_cast<std::size_t>(column)];
    return S_OK;
}

HResult CTableView::SetColumnWidth(int column, int width) {
    if (width < 1 || width > 1000 || column < 0 || column >= columns_) {
        return E_FAIL;
    }
    columnWidths_[static_cast<std::size_t>(column)] = width;
    return S_OK;
}

HResult CTableView::SetNumericalInput(int column, bool digitsOnly) {
    if (rows_ == 0 || columns_ == 0 || column < 0 || column >= columns_) {
        return E_FAIL;
    }
    for (int row = 0; row < rows_; ++row) {
        digitsOnly_[static_cast<std::size_t>(row * columns_ + column)] = digitsOnly;
    }
    screen_.FieldsChanged();
    return S_OK;
}

HResult CTableView::InsertLine(int index, const std::string* texts, int count) {
    if (texts == nullptr || index < 0 || count < 0) {
        return E_INVALIDARG;
    }
    if (count == 0) {
        return S_OK;
    }
    return data_.InsertLine(index, texts, count);
}

HResult CTableView::AppendLine(const std::string* texts, int count) {
    return InsertLine(UsedLines(), texts, count);
}

HResult CTableView::DeleteLine(int index) {
    return data_.DeleteLine(index);
}

HResult CTableView::SetCellText(int line, int column, const std::string* text) {
    if (text == nullptr || line < 0 || column < 0) {
        return E_INVALIDARG;
    }
    return data_.SetFieldText(line, column, text, true);
}

HResult CTableView::GetCell(int line, int column, std::string* text) const {
    std::optional<std::string_view> stored;
    if (text == nullptr || data_.GetFieldText(line, column, &stored) != S_OK) {
        return E_FAIL;
    }
    *text = stored ? std::string(*stored) : std::string();
    return S_OK;
}

HResult CTableView::GetRow(int line, std::vector<std::string>* texts, int count) const {
    if (texts == nullptr || count != NumberOfColumns()) {
        return E_INVALIDARG;
    }
    texts->assign(static_cast<std::size_t>(count), std::string());
    for (int column = 0; column < count; ++column) {
        if (GetCell(line, column, &(*texts)[static_cast<std::size_t>(column)]) != S_OK) {
            return E_FAIL;
        }
    }
    return S_OK;
}

HResult CTableView::GetSelectedLine(int* line) const {
    if (line == nullptr) {
        return E_INVALIDARG;
    }
    if (!lineSelectable_) {
        return E_FAIL;
    }
    *line = data_.SelectedLine();
    return S_OK;
}

HResult CTableView::GetNumberOfUsedLines(int* lines) const {
    if (lines == nullptr) {
        return E_INVALIDARG;
    }
    *lines = UsedLines();
    return S_OK;
}

HResult CTableView::CellAsComboBox(int line, int column, bool combo) {
    if (!editable_ || data_.SetList(line, column, combo) != S_OK) {
        return E_FAIL;
    }
    if (LineOnScreen(line)) {
        screen_.FieldsChanged();
    }
    return S_OK;
}

HResult CTableView::AddComboBoxString(int line, int column, const std::string* text) {
    if (data_.Field(line, column) == nullptr) {
        return E_FAIL;
    }
    const HResult added = data_.AddListEntry(line, column, text);
    if (added == S_OK && LineOnScreen(line)) {
        screen_.FieldsChanged();
    }
    return added;
}

HResult CTableView::DeleteComboBoxString(int line, int column, int index) {
    if (data_.DeleteListEntry(line, column, index) != S_OK) {
        return E_FAIL;
    }
    if (LineOnScreen(line)) {
        screen_.FieldsChanged();
    }
    return S_OK;
}

HResult CTableView::SetCurSel(int line, int column, int index) {
    if (data_.SetSelection(line, column, index) != S_OK) {
        return E_FAIL;
    }
    if (LineOnScreen(line)) {
        screen_.FieldsChanged();
    }
    return S_OK;
}

HResult CTableView::DeleteAllLines() {
    return data_.DeleteAllLines();
}

// --- Layout -----------------------------------------------------------------------------------

TableLayoutSettings CTableView::LayoutSettings() const {
    TableLayoutSettings settings;
    settings.rows = rows_;
    settings.columns = columns_;
    settings.columnWidths = columnWidths_;
    settings.automaticHeight = automaticHeight_;
    settings.automaticWidth = automaticWidth_;
    settings.heightFromTextFont = heightFromTextFont_;
    settings.fieldHeight = fieldHeight_;
    settings.textHeight = heightFromTextFont_ ? screen_.TextHeight() : 0;
    settings.scrollable = scrollable_;
    settings.showOnlyUsedLines = showOnlyUsedLines_;
    settings.drawTableLines = drawTableLines_;
    return settings;
}

TableGeometry CTableView::Geometry() const {
    // Without a window the drawing counts three used lines.
    const int used = screen_.HasWindow() ? UsedLines() : kDefaultReadSize;
    return ComputeTableGeometry(LayoutSettings(), screen_.ClientArea(), used);
}

int CTableView::UsedRowsShown() const {
    return std::min(UsedLines(), rows_);
}

int CTableView::NavigationRows() const {
    return showOnlyUsedLines_ ? UsedRowsShown() : rows_;
}

bool CTableView::LineOnScreen(int line) const {
    return line >= firstVisible_ && line - firstVisible_ < UsedRowsShown();
}

ScrollBarState CTableView::ScrollBar() const {
    ScrollBarState state;
    state.shown = scrollBarShown_ && CanScroll();
    state.minimum = 1;
    state.maximum = std::max(1, UsedLines() - rows_ + 1);
    state.position = firstVisible_ + 1;
    state.rect = Geometry().scrollBar;
    return state;
}

FieldState CTableView::FieldAt(int row, int column) const {
    return FieldAt(row, column, Geometry());
}

FieldState CTableView::FieldAt(int row, int column, const TableGeometry& geometry) const {
    FieldState state;
    if (row < 0 || row >= rows_ || column < 0 || column >= columns_ ||
        geometry.fields.size() !=
            static_cast<std::size_t>(rows_) * static_cast<std::size_t>(columns_)) {
        return state;
    }
    state.rect = geometry.Field(row, column);
    state.digitsOnly = digitsOnly_[static_cast<std::size_t>(row * columns_ + column)];
    state.shown = row < UsedRowsShown();
    if (!state.shown) {
        state.kind = editable_ ? FieldKind::Edit : FieldKind::Static;
        return state;
    }
    state.line = firstVisible_ + row;
    state.data = data_.Field(state.line, column);
    if (state.data == nullptr) {
        state.shown = false;
        state.line = -1;
        return state;
    }
    state.kind = !editable_         ? FieldKind::Static
                 : state.data->list ? FieldKind::List
                                    : FieldKind::Edit;
    state.enabled = state.kind != FieldKind::Static && state.data->enabled;
    state.readOnly = state.data->readOnly;
    state.highlighted = state.kind == FieldKind::Static && row == highlightedRow_;
    return state;
}

bool CTableView::Qualifies(int row, int column) const {
    if (!editable_ || row < 0 || row >= UsedRowsShown() || column < 0 || column >= columns_) {
        return false;
    }
    const TableField* field = data_.Field(firstVisible_ + row, column);
    return field != nullptr && field->enabled;
}

void CTableView::InvalidateAll() {
    screen_.Invalidate(nullptr);
}

void CTableView::InvalidateRow(int row) {
    const TableGeometry geometry = Geometry();
    const TableRect rect{geometry.body.left, geometry.body.top + row * geometry.rowHeight,
                         geometry.body.right + 1,
                         geometry.body.top + (row + 1) * geometry.rowHeight + 1};
    screen_.Invalidate(&rect);
}

HResult CTableView::MakeRoomForScrollBar() {
    if (!automaticWidth_ && !columnWidths_.empty()) {
        int& last = columnWidths_.back();
        if (last < kScrollStrip) {
            return E_FAIL;
        }
        last -= kScrollStrip;
    }
    scrollBarShown_ = true;
    screen_.FieldsChanged();
    InvalidateAll();
    return S_OK;
}

void CTableView::TakeBackScrollBarRoom() {
    firstVisible_ = 0;
    if (!automaticWidth_ && !columnWidths_.empty() &&
        columnWidths_.back() <= INT_MAX - kScrollStrip) {
        columnWidths_.back() += kScrollStrip;
    }
    scrollBarShown_ = false;
    screen_.FieldsChanged();
    InvalidateAll();
}

// --- Notices of the data store ------------------------------------------------------------------

HResult CTableView::AfterLineInserted(int index, int usedLines) {
    if (usedLines <= rows_) {
        InvalidateRow(usedLines - 1);
    }
    HResult result = S_OK;
    if (usedLines == rows_ + 1 && !scrollBarShown_ && scrollable_) {
        result = MakeRoomForScrollBar();
    }
    MakeLineVisible(index);
    RedrawBar();
    for (int column = 0; column < columns_; ++column) {
        data_.SetEnabled(index, column, columnEnabledDefaults_[static_cast<std::size_t>(column)]);
        data_.SetReadOnly(index, column, columnReadOnlyDefaults_[static_cast<std::size_t>(column)]);
    }
    screen_.FieldsChanged();
    return result;
}

HResult CTableView::AfterLineDeleted(int /*index*/, int usedLines) {
    if (usedLines == rows_ && scrollBarShown_) {
        TakeBackScrollBarRoom();
    }
    if (usedLines <= rows_) {
        InvalidateRow(usedLines);
    }
    // No empty last row while lines lie above the first one shown.
    if (CanScroll() && firstVisible_ + rows_ > usedLines) {
        MoveFirstVisible(usedLines - rows_, false);
    } else if (!CanScroll() && usedLines <= rows_) {
        firstVisible_ = 0;
    }
    RedrawBar();
    screen_.FieldsChanged();
    InvalidateAll();
    return S_OK;
}

HResult CTableView::AfterAllLinesDeleted() {
    if (scrollBarShown_) {
        TakeBackScrollBarRoom();
    }
    firstVisible_ = 0;
    highlightedRow_ = kNoActiveLine;
    screen_.FieldsChanged();
    InvalidateAll();
    return S_OK;
}

void CTableView::RefreshField(int line, int /*column*/) {
    if (LineOnScreen(line)) {
        screen_.FieldsChanged();
        InvalidateRow(line - firstVisible_);
    }
}

// --- Scrolling --------------------------------------------------------------------------------

bool CTableView::CanScroll() const {
    return scrollable_ && rows_ < UsedLines();
}

int CTableView::MoveFirstVisible(int first, bool keepCaret) {
    const int limit = std::max(0, UsedLines() - rows_);
    first = std::clamp(first, 0, limit);
    const int moved = first - firstVisible_;
    if (moved != 0) {
        firstVisible_ = first;
        RefreshAfterScroll(keepCaret);
    }
    return moved;
}

void CTableView::RefreshAfterScroll(bool keepCaret) {
    FieldCaret saved;
    const int row = navigator_.CurrentRow();
    const int column = navigator_.CurrentColumn();
    if (keepCaret) {
        saved = screen_.CaretOf(row, column);
    }
    screen_.FieldsChanged();
    InvalidateAll();
    if (!keepCaret) {
        return;
    }
    if (!lineSelectable_) {
        const int active = data_.ActiveLine();
        if (active < firstVisible_ || active - firstVisible_ >= UsedRowsShown()) {
            screen_.FocusTable();
        } else {
            navigator_.SetCurrent(active - firstVisible_, column);
            screen_.FocusField(active - firstVisible_, column, CaretPlacement::Keep, saved);
        }
    }
    RedrawBar();
}

int CTableView::ScrollLineUp(bool keepCaret) {
    if (!CanScroll() || firstVisible_ < 1) {
        return 0;
    }
    return MoveFirstVisible(firstVisible_ - 1, keepCaret);
}

int CTableView::ScrollLineDown(bool keepCaret) {
    if (!CanScroll() || firstVisible_ >= UsedLines() - rows_) {
        return 0;
    }
    return MoveFirstVisible(firstVisible_ + 1, keepCaret);
}

int CTableView::ScrollPageUp(bool keepCaret) {
    if (!CanScroll() || firstVisible_ <= 0) {
        return 0;
    }
    return MoveFirstVisible(std::max(0, firstVisible_ - rows_), keepCaret);
}

int CTableView::ScrollPageDown(bool keepCaret) {
    const int used = UsedLines();
    if (!CanScroll() || firstVisible_ + rows_ >= used) {
        return 0;
    }
    const int first = firstVisible_ < used - 2 * rows_ ? firstVisible_ + rows_ : used - rows_;
    return MoveFirstVisible(first, keepCaret);
}

int CTableView::ScrollToTop(bool keepCaret) {
    if (!CanScroll()) {
        return 0;
    }
    return MoveFirstVisible(0, keepCaret);
}

int CTableView::ScrollToBottom(bool keepCaret) {
    if (!CanScroll()) {
        return 0;
    }
    return MoveFirstVisible(UsedLines() - rows_, keepCaret);
}

int CTableView::ScrollToThumb(int position, bool keepCaret) {
    if (!CanScroll()) {
        return 0;
    }
    return MoveFirstVisible(position - 1, keepCaret);
}

bool CTableView::MakeLineVisible(int line) {
    data_.SetActiveLine(line);
    if (line < firstVisible_) {
        ScrollToThumb(line + 1, false);
        return false;
    }
    if (line > firstVisible_ + rows_ - 1) {
        ScrollToThumb(line - rows_ + 2, false);
        return false;
    }
    return true;
}

void CTableView::RedrawBar() {
    if (!lineSelectable_) {
        return;
    }
    const int old = highlightedRow_;
    const int selected = data_.SelectedLine();
    const int row = selected - firstVisible_;
    highlightedRow_ = selected >= 0 && row >= 0 && row < UsedRowsShown() ? row : kNoActiveLine;
    if (old != highlightedRow_) {
        if (old != kNoActiveLine) {
            InvalidateRow(old);
        }
        if (highlightedRow_ != kNoActiveLine) {
            InvalidateRow(highlightedRow_);
        }
    }
}

// --- From the widget --------------------------------------------------------------------------

void CTableView::OnFieldClicked(int row, int column) {
    navigator_.SetCurrent(row, column);
    data_.SetActiveLine(firstVisible_ + row);
}

void CTableView::OnFieldFocusLost(int row, int column) {
    events_.EditKillFocus(firstVisible_ + row, column);
}

void CTableView::OnFieldEdited(int row, int column, const std::string& text) {
    data_.SetFieldText(firstVisible_ + row, column, &text, false);
}

void CTableView::OnListChosen(int row, int column, int index) {
    const int line = firstVisible_ + row;
    if (data_.SetSelection(line, column, index) == S_OK) {
        events_.ComboSelChanged(line, column, index);
    }
}

void CTableView::OnTableFocusIn(bool fromOwnField) {
    if (fromOwnField || !editable_) {
        return;
    }
    for (int line = firstVisible_; line < UsedLines(); ++line) {
        for (int column = 0; column < columns_; ++column) {
            const TableField* field = data_.Field(line, column);
            if (field != nullptr && field->enabled) {
                data_.SetActiveLine(line);
                if (LineOnScreen(line)) {
                    navigator_.SetCurrent(line - firstVisible_, column);
                    screen_.FocusField(line - firstVisible_, column, CaretPlacement::Keep,
                                       screen_.CaretOf(line - firstVisible_, column));
                }
                return;
            }
        }
    }
    data_.SetActiveLine(UsedLines());
}

bool CTableView::OnTableKey(TableKey key) {
    if (key == TableKey::Enter) {
        if (lineSelectable_ && data_.SelectedLine() >= 0) {
            events_.ReturnPressed(data_.SelectedLine());
        }
        return lineSelectable_;
    }
    return HandleLineKey(*this, key);
}

void CTableView::OnTableClick(int x, int y) {
    if (!lineSelectable_) {
        return;
    }
    const TableGeometry geometry = Geometry();
    const int rows = showOnlyUsedLines_ ? UsedRowsShown() : rows_;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns_; ++column) {
            TableRect rect = geometry.Field(row, column);
            rect.left -= 1;
            rect.right += 1;
            rect.top -= 1;
            if (!rect.Contains(x, y)) {
                continue;
            }
            const int line = firstVisible_ + row;
            if (line < UsedLines()) {
                data_.SetSelectedLine(line);
                data_.SetActiveLine(line);
                RedrawBar();
            }
            return;
        }
    }
}

void CTableView::OnTableDoubleClick(int x, int y) {
    if (lineSelectable_ && Geometry().body.Contains(x, y) && data_.SelectedLine() >= 0) {
        events_.ReturnPressed(data_.SelectedLine());
    }
}

} // namespace tabulon
