// The table under any sequence of member calls, keys and scrolls a client or a person can make,
// with counts and indices taken from the bytes: nothing crashes, and the table's invariants hold
// after every step (the first line shown within the lines, no empty last row while lines lie
// above, the selected line a used line or none, capacity in blocks of 256).
#include "table-control/table_view.h"
#include "table-control/tests/fake_table_screen.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// A read cursor over the fuzz input, which it borrows and does not own. A used-up input reads as
// zeros, so a step may ask for more operands than there are bytes left.
struct Bytes {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at = 0;
    bool Empty() const { return at >= size; }
    int Next() { return at < size ? data[at++] : 0; }
    // Gives -8 to 247: byte 0 becomes -8, byte 8 becomes 0, and a used-up input also gives -8.
    int Signed() { return Next() - 8; } // a few negative values as well
};

// Aborts rather than asserts, so the checks stay on in builds with NDEBUG and libFuzzer sees a
// crash.
void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

void CheckInvariants(const tabulon::CTableView& view) {
    const tabulon::CTableData& data = view.Data();
    Check(data.UsedLines() >= 0 && data.UsedLines() <= data.Capacity());
    Check(data.Capacity() % tabulon::CTableData::kLineBlock == 0);
    Check(data.SelectedLine() >= -1 && data.SelectedLine() < data.UsedLines());
    Check(view.FirstVisibleLine() >= 0);
    // With 10 used lines and 4 rows the first visible line may be 0 to 6; when all lines fit, only
    // 0 will do.
    if (view.UsedLines() > view.Rows()) {
        Check(view.FirstVisibleLine() + view.Rows() <= view.UsedLines());
    } else {
        Check(view.FirstVisibleLine() == 0);
    }
    for (int row = 0; row < view.Rows(); ++row) {
        for (int column = 0; column < view.Columns(); ++column) {
            const tabulon::FieldState field = view.FieldAt(row, column);
            // A field that is not shown passes whatever its line and data are; a shown one must
            // name a used line and carry data.
            Check(!field.shown ||
                  (field.line >= 0 && field.line < view.UsedLines() && field.data != nullptr));
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Declared before the view, so it is destroyed after the view that was built on it.
    tabulon::fakes::FakeTableScreen screen;
    tabulon::CTableView view(screen, screen);
    Bytes in{data, size};
    (void)view.SetNumberOfColumns(1 + in.Next() % 6);
    (void)view.SetNumberOfRows(1 + in.Next() % 8);
    int steps = 0;
    // The step limit bounds the time a long input can take: at most 399 operations run.
    while (!in.Empty() && ++steps < 400) {
        // The modulus matches the cases 0 to 23, so a new case needs a larger one. An operation
        // with two case labels comes up about twice as often.
        const int op = in.Next() % 24;
        const int a = in.Signed();
        const int b = in.Signed();
        const std::string text(static_cast<std::size_t>(in.Next() % 20), 'x');
        // Holds as many strings as the column count passed with it, and at least one, so that
        // texts points to a real string even without columns.
        const std::vector<std::string> line(static_cast<std::size_t>(std::max(view.Columns(), 1)),
                                            text);
        const std::string* texts = line.data();
        switch (op) {
        case 0:
        case 1:
            (void)view.InsertLine(a, texts, view.Columns());
            break;
        case 2:
            for (int i = 0; i < in.Next() * 4; ++i) {
                (void)view.AppendLine(texts, view.Columns());
            }
            break;
        case 3:
            (void)view.DeleteLine(a);
            break;
        case 4:
            (void)view.SetCellText(a, b, &text);
            break;
        case 5:
            (void)view.AddComboBoxString(a, b, &text);
            break;
        case 6:
            (void)view.SetCurSel(a, b, in.Signed());
            break;
        case 7:
            (void)view.DeleteComboBoxString(a, b, in.Signed());
            break;
        case 8:
            (void)view.CellAsComboBox(a, b, (in.Next() & 1) != 0);
            break;
        case 9:
            (void)view.EnableField(a, b, (in.Next() & 1) != 0);
            break;
        case 10:
            view.SetEditable((a & 1) != 0);
            break;
        case 11:
            view.SetScrollable((a & 1) != 0);
            break;
        case 12:
            view.SetLineSelectable((a & 1) != 0);
            break;
        case 13:
            view.SetShowOnlyUsedLines((a & 1) != 0);
            break;
        case 14:
            (void)view.HighlightLine(a);
            break;
        case 15:
            (void)view.SetFocus(a, b);
            break;
        case 16:
            // The mask also maps negative values into 0 to 7: -8 gives 0 and -1 gives 7. Both 6
            // and 7 scroll to the thumb position.
            switch (a & 7) {
            case 0:
                view.ScrollLineUp((b & 1) != 0);
                break;
            case 1:
                view.ScrollLineDown((b & 1) != 0);
                break;
            case 2:
                view.ScrollPageUp((b & 1) != 0);
                break;
            case 3:
                view.ScrollPageDown((b & 1) != 0);
                break;
            case 4:
                view.ScrollToTop((b & 1) != 0);
                break;
            case 5:
                view.ScrollToBottom((b & 1) != 0);
                break;
            default:
                view.ScrollToThumb(b, true);
                break;
            }
            break;
        case 17:
        case 18: {
            // Keeps the field inside the table, as 10 with 4 rows gives row 2. The lower bound of
            // 1 avoids a division by zero when there are no rows.
            const int row = a < 0 ? 0 : a % std::max(view.Rows(), 1);
            const int column = b < 0 ? 0 : b % std::max(view.Columns(), 1);
            // The caret is in place before the click and the key on the same field.
            screen.carets[{row, column}] = {in.Next() % 3, in.Next() % 3, in.Next() % 3};
            view.OnFieldClicked(row, column);
            (void)view.Navigator().OnFieldKey(
                row, column, static_cast<tabulon::TableKey>(in.Next() % 12), (in.Next() & 1) != 0);
            break;
        }
        // Without the mask a negative value would keep its sign through the remainder; -8 becomes
        // 248 and then key 8.
        case 19:
            (void)view.OnTableKey(static_cast<tabulon::TableKey>((a & 0xFF) % 12));
            break;
        // Coordinates run from -56 to 1729 in steps of 7.
        case 20:
            view.OnTableClick(a * 7, b * 7);
            break;
        // Unlike the starting size, the new count is passed as read, so it may be zero or
        // negative.
        case 21:
            (void)view.SetNumberOfRows(a);
            break;
        case 22:
            (void)view.SetNumberOfColumns(a);
            break;
        case 23:
            view.SetAutomaticWidth((a & 1) != 0);
            (void)view.SetColumnWidth(b, in.Signed() * 4);
            break;
        }
        // Checked after each operation, so an abort points to the step that broke the rule.
        CheckInvariants(view);
    }
    return 0;
}
