// The table widget driven with keys and clicks as a person would: the caret's way between the
// fields, the events and what the store holds when they fire, the bar of a read-only table, and
// the colours of its parts where the layout puts them.
#include "table-control/ui/table_widget.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <memory>
#include <string>
#include <vector>

namespace tabulon {
namespace {

using platform::S_OK;

// Drives a CTableWidget through synthetic key and mouse events and checks what the user would see
// beside what the store holds. A test first calls Make, which puts a filled table into a shown
// dialog, then sends events to a field widget or to the table itself. FieldWidget and
// Geometry().Field count visible rows, while GetCell, ActiveLine and the signals count lines of
// the store; the two differ by FirstVisibleLine once the table has scrolled. The dialog owns the
// table, so the raw pointer lasts as long as the dialog.
class TableWidgetTest : public testing::Test {
protected:
    // An editable or read-only table of `rows` rows and `columns` columns in a shown, active
    // dialog, with `lines` lines "r<line>c<column>".
    void Make(int rows, int columns, int lines, bool editable, bool scrollable = false) {
        // A second Make in one test would delete the earlier dialog and its table here, leaving
        // older field pointers dangling.
        dialog = std::make_unique<QDialog>();
        dialog->resize(420, 40 + rows * 30);
        auto* layout = new QVBoxLayout(dialog.get());
        table = new CTableWidget(dialog.get());
        layout->addWidget(table);
        CTableView& view = table->Table();
        view.SetEditable(editable);
        view.SetScrollable(scrollable);
        // The ASSERT_ macros return from the function they stand in, so this helper and ClickInto
        // have to return void.
        ASSERT_EQ(view.SetNumberOfColumns(columns), S_OK);
        ASSERT_EQ(view.SetNumberOfRows(rows), S_OK);
        for (int line = 0; line < lines; ++line) {
            std::vector<std::string> texts;
            for (int column = 0; column < columns; ++column) {
                // The text names its own cell, so a check such as "r3c0" tells which line a row
                // shows after scrolling.
                texts.push_back("r" + std::to_string(line) + "c" + std::to_string(column));
            }
            ASSERT_EQ(view.AppendLine(texts.data(), columns), S_OK);
        }
        dialog->show();
        dialog->activateWindow();
        // Focus checks hold only in an active window, so nothing may be sent before the activation
        // has arrived.
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    }

    // Takes a visible row and gives null when the widget there is not a line edit, as for a field
    // turned into a list; those go through FieldWidget directly.
    QLineEdit* Edit(int row, int column) {
        return qobject_cast<QLineEdit*>(table->FieldWidget(row, column));
    }

    // Clicks the middle of the field, which also puts the caret wherever that point falls in the
    // text. Tests that depend on the caret set it afterwards.
    void ClickInto(int row, int column) {
        QWidget* field = table->FieldWidget(row, column);
        ASSERT_NE(field, nullptr);
        QTest::mouseClick(field, Qt::LeftButton);
        ASSERT_TRUE(field->hasFocus());
    }

    std::unique_ptr<QDialog> dialog;
    CTableWidget* table = nullptr;
};

// With three lines of four columns and only used lines shown, row 2, column 3 is the last field
// although the table has five rows. Tab finds no next field there, so the focus has to stay.
TEST_F(TableWidgetTest, TabInTheLastFieldBeepsAndSelectsItsText) {
    Make(5, 4, 3, true);
    table->Table().SetShowOnlyUsedLines(true);
    ClickInto(2, 3);
    QTest::keyClick(Edit(2, 3), Qt::Key_Tab);
    EXPECT_EQ(table->BeepCount(), 1);
    EXPECT_TRUE(Edit(2, 3)->hasFocus());
    EXPECT_EQ(Edit(2, 3)->selectedText(), "r2c3");
    EXPECT_EQ(table->Table().Data().ActiveLine(), 2);
}

// From (0,2) the next fields in order are (0,3) and (1,0), both disabled, so one Tab must pass two
// fields and a line end to reach (1,1).
TEST_F(TableWidgetTest, TabSkipsDisabledFieldsAndWrapsToTheNextLine) {
    Make(5, 4, 3, true);
    ASSERT_EQ(table->Table().EnableField(0, 3, false), S_OK);
    ASSERT_EQ(table->Table().EnableField(1, 0, false), S_OK);
    ClickInto(0, 2);
    QTest::keyClick(Edit(0, 2), Qt::Key_Tab);
    ASSERT_TRUE(Edit(1, 1)->hasFocus()) << "past the disabled end of line 0 and start of line 1";
    EXPECT_EQ(Edit(1, 1)->selectedText(), "r1c1");
    EXPECT_EQ(table->Table().Data().ActiveLine(), 1);
    QTest::keyClick(Edit(1, 1), Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_TRUE(Edit(0, 2)->hasFocus()) << "Shift+Tab goes back the same way";
    EXPECT_EQ(table->BeepCount(), 0);
}

TEST_F(TableWidgetTest, RightMovesTheCaretThenToTheNextFieldsStart) {
    Make(5, 4, 3, true);
    ClickInto(0, 0);
    QLineEdit* first = Edit(0, 0);
    // "r0c0" has four characters: from 2 Right goes to 3, and only at 4, the end, does it leave
    // the field.
    first->setCursorPosition(2);
    QTest::keyClick(first, Qt::Key_Right);
    EXPECT_TRUE(first->hasFocus());
    EXPECT_EQ(first->cursorPosition(), 3) << "inside the text Right only moves the caret";
    first->end(false);
    QTest::keyClick(first, Qt::Key_Right);
    ASSERT_TRUE(Edit(0, 1)->hasFocus());
    EXPECT_EQ(Edit(0, 1)->cursorPosition(), 0);
    // Arriving by arrow key leaves the text unselected, unlike arriving by Tab, which selects it
    // all.
    EXPECT_FALSE(Edit(0, 1)->hasSelectedText());
    QTest::keyClick(Edit(0, 1), Qt::Key_Left);
    ASSERT_TRUE(first->hasFocus()) << "Left at the start goes back, caret at the end";
    EXPECT_EQ(first->cursorPosition(), 4);
}

TEST_F(TableWidgetTest, EnterEscapeAndTheLostFocus) {
    Make(5, 4, 3, true);
    QSignalSpy returns(table, &CTableWidget::ReturnPressed);
    QSignalSpy lost(table, &CTableWidget::EditKillFocus);
    ClickInto(1, 2);
    QTest::keyClick(Edit(1, 2), Qt::Key_Return);
    ASSERT_EQ(returns.count(), 1);
    EXPECT_EQ(returns.at(0).at(0).toInt(), 1);
    QTest::keyClick(Edit(1, 2), Qt::Key_Escape);
    EXPECT_TRUE(table->hasFocus()) << "Escape gives the focus to the table";
    // A negative active line means that no line is active.
    EXPECT_LT(table->Table().Data().ActiveLine(), 0);
    ASSERT_GE(lost.count(), 1);
    EXPECT_EQ(lost.last().at(0).toInt(), 1);
    EXPECT_EQ(lost.last().at(1).toInt(), 2);
    // QDialog rejects itself on an Escape that reaches it, so the dialog staying visible shows
    // that the table consumed the key.
    EXPECT_TRUE(dialog->isVisible()) << "Escape stayed with the table, the dialog is not cancelled";
    // Typing reaches the store at once.
    ClickInto(0, 0);
    // Without the selection the typed letters would be added to "r0c0" instead of replacing it.
    Edit(0, 0)->selectAll();
    QTest::keyClicks(Edit(0, 0), "new");
    std::string text;
    ASSERT_EQ(table->Table().GetCell(0, 0, &text), S_OK);
    EXPECT_EQ(text, "new");
}

TEST_F(TableWidgetTest, ChoosingAListEntryFiresAfterTheStoreHoldsIt) {
    Make(5, 4, 3, true);
    CTableView& view = table->Table();
    ASSERT_EQ(view.CellAsComboBox(1, 1, true), S_OK);
    for (const char* entry : {"slow", "fast"}) {
        const std::string text = entry;
        ASSERT_EQ(view.AddComboBoxString(1, 1, &text), S_OK);
    }
    auto* list = qobject_cast<QComboBox*>(table->FieldWidget(1, 1));
    ASSERT_NE(list, nullptr);
    std::string textWhenFired;
    // -2 is neither an entry index nor Qt's -1 for no selection, so it can mark that the signal
    // has not fired yet.
    int indexWhenFired = -2;
    // The handler runs during the emission, so what it reads is the state at that moment. A store
    // written only after the signal would still give the old text and selection here.
    QObject::connect(table, &CTableWidget::ComboSelChanged, [&](int line, int column, int index) {
        EXPECT_EQ(line, 1);
        EXPECT_EQ(column, 1);
        EXPECT_EQ(index, 1);
        view.GetCell(line, column, &textWhenFired);
        indexWhenFired = view.Data().Field(line, column)->selection;
    });
    // Chosen in the open list with the keyboard, as a person does.
    list->setFocus();
    list->showPopup();
    QWidget* popup = list->view();
    // The list may open with a delay, and keys sent before it is visible would miss it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return popup->isVisible(); }, 10000));
    QTest::keyClick(popup, Qt::Key_Down);
    QTest::keyClick(popup, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return indexWhenFired != -2; }, 10000));
    EXPECT_EQ(textWhenFired, "fast");
    EXPECT_EQ(indexWhenFired, 1);
}

// A focused QComboBox normally uses Up and Down to change its entry even when closed. The table
// must take these keys first, or the caret could not leave a list vertically.
TEST_F(TableWidgetTest, ClosedListsLeaveTheArrowsToTheTable) {
    Make(5, 2, 3, true);
    ASSERT_EQ(table->Table().CellAsComboBox(0, 0, true), S_OK);
    const std::string entry = "only";
    ASSERT_EQ(table->Table().AddComboBoxString(0, 0, &entry), S_OK);
    ClickInto(1, 0);
    QTest::keyClick(Edit(1, 0), Qt::Key_Up);
    QWidget* list = table->FieldWidget(0, 0);
    ASSERT_TRUE(list->hasFocus());
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_TRUE(Edit(1, 0)->hasFocus()) << "Down in a closed list moves to the field below";
}

TEST_F(TableWidgetTest, ScrollingFollowsTheCaretPastTheLastRow) {
    Make(3, 2, 6, true, true);
    ASSERT_TRUE(table->Table().ScrollBar().shown);
    table->Table().ScrollToTop(false);
    ClickInto(2, 1);
    QTest::keyClick(Edit(2, 1), Qt::Key_Tab);
    EXPECT_EQ(table->Table().FirstVisibleLine(), 1);
    ASSERT_TRUE(Edit(2, 0)->hasFocus());
    EXPECT_EQ(Edit(2, 0)->text(), "r3c0") << "the same row now shows the next line";
    EXPECT_EQ(table->Table().Data().ActiveLine(), 3);
    QTest::keyClick(Edit(2, 0), Qt::Key_PageDown);
    EXPECT_EQ(table->Table().FirstVisibleLine(), 3);
    EXPECT_EQ(Edit(2, 0)->text(), "r5c0");
}

TEST_F(TableWidgetTest, TheBarOfAReadOnlyTable) {
    Make(5, 3, 3, false);
    CTableView& view = table->Table();
    view.SetLineSelectable(true);
    // The keys go to the table itself here, as the bar belongs to the table and not to a field.
    table->setFocus();
    QTest::keyClick(table, Qt::Key_Down);
    int line = -2;
    ASSERT_EQ(view.GetSelectedLine(&line), S_OK);
    EXPECT_EQ(line, 0) << "Down from no selection selects line 0";
    QTest::keyClick(table, Qt::Key_Home);
    EXPECT_EQ(table->BeepCount(), 1) << "Home on line 0";
    QTest::keyClick(table, Qt::Key_End);
    ASSERT_EQ(view.GetSelectedLine(&line), S_OK);
    // End goes to the last line, 2, not to the last row, 4.
    EXPECT_EQ(line, 2);
    // A click below the last line leaves the bar where it was.
    const TableGeometry g = view.Geometry();
    const TableRect empty = g.Field(4, 1);
    QTest::mouseClick(table, Qt::LeftButton, {}, QPoint(empty.left + 5, empty.top + 5));
    ASSERT_EQ(view.GetSelectedLine(&line), S_OK);
    EXPECT_EQ(line, 2);
    const TableRect first = g.Field(0, 1);
    QTest::mouseClick(table, Qt::LeftButton, {}, QPoint(first.left + 5, first.top + 5));
    ASSERT_EQ(view.GetSelectedLine(&line), S_OK);
    EXPECT_EQ(line, 0);
    QSignalSpy returns(table, &CTableWidget::ReturnPressed);
    QTest::mouseDClick(table, Qt::LeftButton, {}, QPoint(first.left + 5, first.top + 5));
    ASSERT_GE(returns.count(), 1);
    EXPECT_EQ(returns.last().at(0).toInt(), 0);
}

// The colours of the title row, the body and the bar, read from the painted widget at places the
// layout gives.
TEST_F(TableWidgetTest, TitleBodyAndBarColoursWhereTheLayoutPutsThem) {
    Make(4, 5, 3, false);
    CTableView& view = table->Table();
    view.SetTitleAsButtons(false);
    view.SetLineSelectable(true);
    ASSERT_EQ(view.HighlightLine(1), S_OK);
    // Taken after the settings and the highlight, because the image does not follow later changes.
    // Its pixels are read with layout coordinates, which match at a device pixel ratio of 1.
    const QImage picture = table->grab().toImage();
    const TableGeometry g = view.Geometry();
    // Returns the channels as a vector so that a failed comparison prints the three numbers.
    auto colourAt = [&](int x, int y) {
        const QColor c = picture.pixelColor(x, y);
        return std::vector<int>{c.red(), c.green(), c.blue()};
    };
    const TableRect title = g.title;
    EXPECT_EQ(colourAt(title.left + 3, title.top + 2), (std::vector<int>{255, 0, 0}));
    EXPECT_EQ(colourAt(title.right - 3, title.bottom - 3), (std::vector<int>{255, 0, 0}));
    const TableRect body = g.Field(3, 2); // a row without a line: body background
    EXPECT_EQ(colourAt(body.left + 3, body.top + 3), (std::vector<int>{220, 220, 220}));
    // Sampled at the far end of the last column, which shows that the bar spans the whole line;
    // the same spot in row 0 must keep the body colour.
    const TableRect bar = g.Field(1, 4);
    EXPECT_EQ(colourAt(bar.right - 2, bar.bottom - 2), (std::vector<int>{0, 0, 0}));
    const TableRect unselected = g.Field(0, 4);
    EXPECT_EQ(colourAt(unselected.right - 2, unselected.bottom - 2),
              (std::vector<int>{220, 220, 220}));
}

} // namespace
} // namespace tabulon
