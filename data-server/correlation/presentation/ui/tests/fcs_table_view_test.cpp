// The result table's pane in the correlation view, offscreen: clicks with Ctrl and Shift choose
// the selection and the current curve, and the diagrams hear of it; Save asks for the file.
#include <data-server/core/tests/temp_folder.h>
#include <data-server/correlation/presentation/fcs_result_table.h>
#include <data-server/correlation/presentation/fcs_table_text.h>
#include <data-server/correlation/presentation/fcs_window_manager.h>
#include <data-server/correlation/presentation/tests/fcs_curve_fixture.h>
#include <data-server/correlation/presentation/ui/fcs_correlation_view.h>
#include <data-server/correlation/presentation/ui/fcs_table_view.h>
#include <data-server/correlation/presentation/ui/tests/fcs_document_window_test.h>

#include <data-server/correlation/model/fcs_document.h>

#include <platform/sync/message_queue.h>
#include <platform/ui/noninteractive.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollBar>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace ostra {
namespace {

// Drives the result table's pane inside a real correlation window with synthetic mouse and key
// events, then reads the outcome back from the table model, the scroll bars or the saved file.
// Setup fills the document with five curves before the window opens, then updates the view and its
// table so that rows and layout exist before a test measures them. Input that may post further
// work is followed by a pump of both event queues. The curve helper works on the document's
// container, so it is released before the document's own teardown.
class FcsTableViewTest : public testing::FcsDocumentWindowTest {
protected:
    void SetUp() override {
        FcsDocumentWindowTest::SetUp();
        data = m_document->GetDataContainer();
        curves = std::make_unique<testing::FcsCurveFixture>(*data);
        // One repeat for each of the five pairs gives five table rows, the count on which the
        // tests' row numbers rest.
        ASSERT_TRUE(curves->AddSet({{1, 0}, {2, 0}, {1, 2}, {2, 1}, {1, 1}}, 1));
        for (int c = 0; c < 5; ++c)
            ASSERT_TRUE(curves->Curve(c, 0, 0.2 * c, 20));
        Open();
        auto& view = *static_cast<CFcsCorrelationView*>(Manager().View(eFcsViewCorrelation));
        view.resize(900, 900); // the table pane holds its five rows and a scroll bar
        view.show();
        table = static_cast<CFcsTableView*>(view.TablePane());
        ASSERT_NE(table, nullptr);
        view.UpdateContents();
        table->UpdateContents();
        Pump();
    }
    void TearDown() override {
        curves.reset();
        FcsDocumentWindowTest::TearDown();
    }
    // Alternates Qt's events with the platform's UI queue, since handling one may post to the
    // other; five turns let such a chain run on.
    void Pump() {
        for (int i = 0; i < 5; ++i) {
            QApplication::processEvents();
            (void)platform::uiQueue().processPending();
        }
    }
    void Click(int visibleRow, Qt::KeyboardModifiers modifiers = {}) {
        const CFcsResultTable& t = table->Table();
        // Aims at the middle of the row, clear of its borders: with a header of 20 and rows of 16,
        // row 3 gives 20 + 48 + 8 = 76. The row counts from the top of the pane, so it equals the
        // table's row only while nothing is scrolled.
        const int y = t.GetHeaderHeight() + t.GetRowHeight() * visibleRow + t.GetRowHeight() / 2;
        QTest::mouseClick(table, Qt::LeftButton, modifiers, QPoint(20, y));
        Pump();
    }
    std::vector<int> Selected() const {
        std::vector<int> rows;
        for (int v = 0; v < table->Table().GetShownRowCount(); ++v)
            if (table->Table().IsVisibleRowSelected(v))
                rows.push_back(v);
        return rows;
    }

    CFcsDataContainer* data = nullptr;
    std::unique_ptr<testing::FcsCurveFixture> curves;
    CFcsTableView* table = nullptr;
};

TEST_F(FcsTableViewTest, ClicksChooseTheCurrentCurveAndTheSelection) {
    ASSERT_EQ(table->Table().GetShownRowCount(), 5);
    ASSERT_GT(table->Table().GetRowHeight(), 1);
    Click(1);
    std::int32_t gi = -1, repeat = 0;
    ASSERT_TRUE(data->GetContainerPair(gi, repeat));
    EXPECT_EQ(gi, 1);
    Click(3, Qt::ControlModifier);
    EXPECT_EQ(Selected(), (std::vector<int>{1, 3}));
    Click(3, Qt::ControlModifier);
    EXPECT_EQ(Selected(), (std::vector<int>{1}));
    // The range starts at row 3, the row clicked last, although that click had deselected it;
    // without Ctrl the range replaces the old selection, so row 1 drops out.
    Click(4, Qt::ShiftModifier);
    EXPECT_EQ(Selected(), (std::vector<int>{3, 4}));
    Click(0, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(Selected(), (std::vector<int>{0, 1, 2, 3, 4}));
    // Shift+F8 lets Down move from row 0 to row 1 without changing the selection; Space then
    // toggles row 1 off.
    QTest::keyClick(table, Qt::Key_F8, Qt::ShiftModifier);
    QTest::keyClick(table, Qt::Key_Down);
    QTest::keyClick(table, Qt::Key_Space);
    EXPECT_EQ(Selected(), (std::vector<int>{0, 2, 3, 4}));
}

// A pane too small for its five rows and its columns gets both bars; their arrows scroll the rows
// and the columns, and a key that moves the rows moves the bar with them.
TEST_F(FcsTableViewTest, TheScrollBarsAppearWhenTheTableDoesNotFitAndScrollIt) {
    QScrollBar* vertical = table->VerticalScrollBar();
    QScrollBar* horizontal = table->HorizontalScrollBar();
    const CFcsResultTable& t = table->Table();
    ASSERT_GT(t.GetTotalWidth(), table->width());
    EXPECT_FALSE(vertical->isVisible()); // the rows fit, the columns do not
    EXPECT_TRUE(horizontal->isVisible());
    // The horizontal bar takes its height from these three rows, so the number that fits is read
    // back below instead of assumed.
    table->resize(t.GetTotalWidth() / 2, t.GetHeaderHeight() + 3 * t.GetRowHeight());
    Pump();
    ASSERT_TRUE(vertical->isVisible());
    ASSERT_TRUE(horizontal->isVisible());
    EXPECT_LE(vertical->geometry().right(), table->width() - 1);
    EXPECT_EQ(t.GetViewWidth(), vertical->geometry().left());
    const int fully = t.GetFullyVisibleRows();
    ASSERT_GE(fully, 1);
    // The largest top row still fills the page: if 2 rows fit, the maximum is 3 and rows 3 and 4
    // show.
    EXPECT_EQ(vertical->maximum(), 5 - fully);
    // Columns may scroll until they end at the middle of the view: a total of 600 in a view of 280
    // gives 600 + 140 - 280 = 460.
    EXPECT_EQ(horizontal->maximum(), t.GetTotalWidth() + t.GetViewWidth() / 2 - t.GetViewWidth());

    // The bottom four pixels of the bar lie on its down arrow.
    const QRect down = vertical->rect().adjusted(0, vertical->height() - 4, 0, 0);
    QTest::mouseClick(vertical, Qt::LeftButton, {}, down.center());
    Pump();
    EXPECT_EQ(t.GetTopRow(), 1);
    const QRect right = horizontal->rect().adjusted(horizontal->width() - 4, 0, 0, 0);
    QTest::mouseClick(horizontal, Qt::LeftButton, {}, right.center());
    Pump();
    EXPECT_EQ(t.GetHorizontalScroll(), 10);

    QTest::keyClick(table, Qt::Key_End, Qt::ControlModifier); // the last row becomes current
    EXPECT_EQ(t.GetTopRow(), 5 - fully);
    EXPECT_EQ(vertical->value(), 5 - fully);
    table->resize(t.GetTotalWidth() + 1, 1000);
    Pump();
    EXPECT_FALSE(vertical->isVisible());
    EXPECT_FALSE(horizontal->isVisible());
    // A new curve resizes the table, which forgets its layout: the pane lays it out again.
    ASSERT_TRUE(curves->AddSet({{1, 0}}, 1));
    ASSERT_TRUE(curves->Curve(0, 0, 0.5, 20));
    table->OnNewData();
    ASSERT_EQ(t.GetShownRowCount(), 6);
    EXPECT_GE(t.GetPartlyVisibleRows(), 6);
    // The pane was made one pixel wider than the columns, so equality shows that the new layout
    // kept their total width.
    EXPECT_EQ(t.GetTotalWidth(), table->width() - 1);
}

// Returns nullopt for a file that can't be opened and an empty string for an empty one; binary
// mode keeps the CR LF pairs as written.
std::optional<std::string> ContentOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

// Command 1373 as the view select bar sends it to the view: the save dialog's answer decides.
TEST_F(FcsTableViewTest, SaveWritesTheTextWhereTheDialogSaysAndNothingAfterCancel) {
    ASSERT_TRUE(data->SetMeasureTask(0, "Cells"));
    std::string expected;
    ASSERT_TRUE(MakeFcsTableText(data, table->Table(), expected));
    testing::TempFolder folder;
    const auto file = folder.path() / "saved.txt";
    // The order matters because the cases share one file: cancel must run before it exists, and
    // the last case needs it as a regular file, under which no other file can be created.
    const struct {
        const char* name;
        std::optional<std::string> answer;
        std::optional<std::string> content; // of `file` afterwards
        bool boxShown;
    } cases[] = {
        {"cancel", std::nullopt, std::nullopt, false},
        {"path", file.string(), expected, false},
        {"unwritable", (file / "inside.txt").string(), expected, true}, // the old file stays
    };
    const bool wasNonInteractive = platform::isNonInteractive();
    platform::setNonInteractive(true);
    for (const auto& c : cases) {
        // Presets and log are emptied for each case, so the first and last log entries belong to
        // this save alone.
        platform::clearPresets();
        platform::clearDialogLog();
        platform::presetFilePath("Text - Files", c.answer, 1);
        Manager().View(eFcsViewCorrelation)->OnCommand(CFcsTableView::kSaveTable);
        const auto log = platform::dialogLog();
        ASSERT_FALSE(log.empty()) << c.name;
        EXPECT_EQ(log.front().kind, "save") << c.name;
        EXPECT_EQ(log.front().caption, "Save As") << c.name;
        EXPECT_EQ(log.back().kind == "box", c.boxShown) << c.name;
        EXPECT_EQ(ContentOf(file), c.content) << c.name;
    }
    platform::clearPresets();
    platform::setNonInteractive(wasNonInteractive);
    EXPECT_EQ(expected.find('\0'), std::string::npos);
    // The file was compared with text from the same formatter, so the text itself is checked here:
    // five letters plus CR LF make 7 characters.
    EXPECT_EQ(expected.substr(0, 7), "Cells\r\n");
}

} // namespace
} // namespace ostra
