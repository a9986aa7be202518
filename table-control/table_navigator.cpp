#include "table-control/table_navigator.h"

#include "table-control/table_view.h"

#include <algorithm>

namespace tabulon {

void CTableNavigator::MoveActiveLine(int by) {
    CTableData& data = view_.Data();
    data.SetActiveLine(data.ActiveLine() + by);
}

bool CTableNavigator::OnFieldKey(int row, int column, TableKey key, bool shift) {
    row_ = row;
    column_ = column;
    switch (key) {
    case TableKey::Tab:
        if (shift || shift_) {
            PreviousField(true);
        } else {
            NextField(true);
        }
        return true;
    case TableKey::Enter:
        if (view_.Data().ActiveLine() >= 0) {
            view_.Events().ReturnPressed(view_.Data().ActiveLine());
        }
        return true;
    case TableKey::Shift:
        shift_ = true;
        return false;
    case TableKey::Escape:
        view_.Screen().FocusTable();
        view_.Data().SetActiveLine(CTableView::kNoActiveLine);
        return true;
    case TableKey::PageUp:
        PageKey(false);
        return false;
    case TableKey::PageDown:
        PageKey(true);
        return true;
    case TableKey::Left: {
        const FieldCaret caret = view_.Screen().CaretOf(row, column);
        if (caret.start != 0 || caret.end != 0) {
            return false;
        }
        PreviousField(false);
        return true;
    }
    case TableKey::Right: {
        const FieldCaret caret = view_.Screen().CaretOf(row, column);
        if (caret.start != caret.length || caret.end != caret.length) {
            return false;
        }
        NextField(false);
        return true;
    }
    case TableKey::Up:
        Vertical(false);
        return true;
    case TableKey::Down:
        Vertical(true);
        return true;
    case TableKey::End:
    case TableKey::Home:
        return false;
    }
    return false;
}

void CTableNavigator::NextField(bool byTab) {
    const int startRow = row_;
    const int startColumn = column_;
    const int startActive = view_.Data().ActiveLine();
    const int limit = view_.NavigationRows();
    int scrolled = 0;
    int row = row_;
    int column = column_ + 1;
    for (;;) {
        for (; column < view_.Columns(); ++column) {
            if (view_.Qualifies(row, column)) {
                row_ = row;
                column_ = column;
                view_.Screen().FocusField(
                    row_, column_, byTab ? CaretPlacement::SelectAll : CaretPlacement::Start, {});
                return;
            }
        }
        column = 0;
        if (row < limit - 1) {
            ++row;
            MoveActiveLine(1);
        } else if (view_.ScrollLineDown(false) != 0) {
            ++scrolled;
            MoveActiveLine(1);
        } else {
            break;
        }
    }
    // The end: back to the starting field, which the scrolling moved up.
    view_.Data().SetActiveLine(startActive);
    row_ = std::max(0, startRow - scrolled);
    column_ = startColumn;
    view_.Screen().Beep();
    view_.Screen().FocusField(row_, column_,
                              byTab ? CaretPlacement::SelectAll : CaretPlacement::End, {});
}

void CTableNavigator::PreviousField(bool byTab) {
    const int startRow = row_;
    const int startColumn = column_;
    const int startActive = view_.Data().ActiveLine();
    int scrolled = 0;
    int row = row_;
    int column = column_ - 1;
    for (;;) {
        for (; column >= 0; --column) {
            if (view_.Qualifies(row, column)) {
                row_ = row;
                column_ = column;
                view_.Screen().FocusField(
                    row_, column_, byTab ? CaretPlacement::SelectAll : CaretPlacement::End, {});
                return;
            }
        }
        column = view_.Columns() - 1;
        if (row > 0) {
            --row;
            MoveActiveLine(-1);
        } else if (view_.ScrollLineUp(false) != 0) {
            ++scrolled;
            MoveActiveLine(-1);
        } else {
            break;
        }
    }
    view_.Data().SetActiveLine(startActive);
    row_ = std::min(std::max(view_.Rows() - 1, 0), startRow + scrolled);
    column_ = startColumn;
    view_.Screen().Beep();
    view_.Screen().FocusField(row_, column_,
                              byTab ? CaretPlacement::SelectAll : CaretPlacement::Start, {});
}

void CTableNavigator::Vertical(bool down) {
    const int startRow = row_;
    const int startActive = view_.Data().ActiveLine();
    const int limit = view_.NavigationRows();
    const int step = down ? 1 : -1;
    int row = row_;
    bool found = false;
    while (down ? row < limit - 1 : row > 0) {
        row += step;
        MoveActiveLine(step);
        if (view_.Qualifies(row, column_)) {
            found = true;
            break;
        }
    }
    int scrolled = 0;
    bool lastScrollFailed = false;
    if (!found) {
        for (;;) {
            const int moved = down ? view_.ScrollLineDown(false) : view_.ScrollLineUp(false);
            if (moved == 0) {
                lastScrollFailed = true;
                break;
            }
            ++scrolled;
            MoveActiveLine(step);
            if (view_.Qualifies(row, column_)) {
                break;
            }
        }
        if (!view_.Qualifies(row, column_)) {
            view_.Data().SetActiveLine(startActive);
            row = std::clamp(startRow - step * scrolled, 0, std::max(view_.Rows() - 1, 0));
            view_.Screen().Beep();
        } else if (lastScrollFailed) {
            view_.Screen().Beep();
        }
    }
    row_ = row;
    view_.Screen().FocusField(row_, column_, CaretPlacement::Start, {});
}

void CTableNavigator::PageKey(bool down) {
    CTableData& data = view_.Data();
    const int moved = down ? view_.ScrollPageDown(false) : view_.ScrollPageUp(false);
    if (moved != 0) {
        MoveActiveLine(moved);
    } else if (!down) {
        if (data.ActiveLine() != 0) {
            data.SetActiveLine(0);
            row_ = 0;
        } else {
            view_.Screen().Beep();
        }
    } else {
        const int last = view_.UsedLines() - 1;
        if (data.ActiveLine() != last) {
            data.SetActiveLine(last);
            // The row of the last line (the Part's limit row would be an empty row when not
            // every row holds a line).
            row_ = std::max(0, std::min(view_.NavigationRows(), view_.UsedRowsShown()) - 1);
        } else {
            view_.Screen().Beep();
        }
    }
    view_.Screen().FocusField(row_, column_, CaretPlacement::Start, {});
}

bool HandleLineKey(CTableView& view, TableKey key) {
    if (!view.LineSelectable()) {
        return false;
    }
    CTableData& data = view.Data();
    ITableScreen& screen = view.Screen();
    const int used = view.UsedLines();
    const int selected = data.SelectedLine();
    auto select = [&](int line) {
        data.SetSelectedLine(line);
        view.RedrawBar();
    };
    switch (key) {
    case TableKey::Up:
    case TableKey::Down: {
        const bool down = key == TableKey::Down;
        if (selected < 0) {
            if (down && used > 0) {
                select(0);
            } else {
                screen.Beep();
            }
            return true;
        }
        const bool wasVisible = view.MakeLineVisible(selected);
        const int row = selected - view.FirstVisibleLine();
        if (!down && row == 0) {
            view.ScrollLineUp(false);
        } else if (down && row == view.Rows() - 1) {
            view.ScrollLineDown(false);
        }
        const int next = selected + (down ? 1 : -1);
        const bool changes = next >= 0 && next < used;
        if (changes) {
            data.SetSelectedLine(next);
        }
        if (changes || !wasVisible) {
            view.RedrawBar();
        }
        if (!changes) {
            screen.Beep();
        }
        return true;
    }
    case TableKey::PageUp:
    case TableKey::PageDown: {
        if (used == 0) {
            screen.Beep();
            return true;
        }
        const bool down = key == TableKey::PageDown;
        const bool wasVisible = selected >= 0 ? view.MakeLineVisible(selected) : true;
        const int moved = down ? view.ScrollPageDown(false) : view.ScrollPageUp(false);
        const int edge = down ? used - 1 : 0;
        if (moved != 0) {
            if (selected + moved >= 0 && selected + moved < used) {
                select(selected + moved);
            }
        } else if (selected != edge || !wasVisible) {
            if (selected == edge) {
                view.RedrawBar();
            } else {
                select(edge);
            }
        } else {
            screen.Beep();
        }
        return true;
    }
    case TableKey::Home:
    case TableKey::End: {
        if (used == 0) {
            screen.Beep();
            return true;
        }
        const bool end = key == TableKey::End;
        if (end) {
            view.ScrollToBottom(false);
        } else {
            view.ScrollToTop(false);
        }
        const int target = end ? used - 1 : 0;
        if (selected == target) {
            view.RedrawBar();
            screen.Beep();
        } else {
            select(target);
        }
        return true;
    }
    case TableKey::Tab:
    case TableKey::Enter:
    case TableKey::Shift:
    case TableKey::Escape:
    case TableKey::Left:
    case TableKey::Right:
        return false;
    }
    return false;
}

} // namespace tabulon
