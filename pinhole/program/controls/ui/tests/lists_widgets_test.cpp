// The coloured lists and the check list as widgets, offscreen: lines drawn in their colours,
// the new line scrolled into view, keys, wheel and clicks, and the check list's checks.
#include <pinhole/program/controls/ui/tests/sample_form.h>

#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace irisett {
namespace {

using test_support::SampleForm;

class ListsTest : public ::testing::Test {
protected:
    // The lists must be laid out before a test uses scroll ranges or click positions.
    void SetUp() override {
        m_sample.form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_sample.form));
    }
    SampleForm m_sample;
};

TEST_F(ListsTest, ANewLineIsScrolledIntoViewInItsColour) {
    CXColorList& list = *m_sample.protocol;
    // Removes the sample form's two lines, so that line numbers match the loop's index.
    list.Clear();
    for (int i = 0; i < 40; ++i)
        list.AddLine(QString("line %1").arg(i), i == 39 ? 0x0000FF : 0x800000);
    // The model names the new line itself as the top one, while the scroll bar stops at its
    // maximum. The two differ as soon as more than one line fits into the view.
    EXPECT_EQ(list.Model().TopIndex(), 39);
    EXPECT_EQ(list.verticalScrollBar()->value(), list.verticalScrollBar()->maximum());
    const QImage shot = list.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const int last = 39 - list.verticalScrollBar()->value();
    // Limits instead of an exact colour, because smoothed letters may have no pixel of pure red.
    bool red = false;
    for (int y = last * kColorListLineHeight; y < (last + 1) * kColorListLineHeight; ++y)
        for (int x = 0; x < 60; ++x)
            red = red || (shot.pixelColor(x, y).red() > 160 && shot.pixelColor(x, y).green() < 90 &&
                          shot.pixelColor(x, y).blue() < 90);
    EXPECT_TRUE(red) << "0x0000FF is red";

    // A long line gives the horizontal extent; the keys scroll a list without selection.
    list.AddLine(QString(200, 'w'), 0x808080);
    EXPECT_GT(list.horizontalScrollBar()->maximum(), 0);
    list.setFocus();
    QTest::keyClick(&list, Qt::Key_Home);
    EXPECT_EQ(list.verticalScrollBar()->value(), 0);
    EXPECT_EQ(list.Model().Selected(), -1);
    QTest::keyClick(&list, Qt::Key_PageDown);
    EXPECT_GT(list.verticalScrollBar()->value(), 0);
}

TEST_F(ListsTest, AWidthKeptForARefilledTextIsMeasuredAgainInANewFont) {
    CXColorList list;
    const std::string text = "2113  31.12.2026  119  134  ok";
    (void)list.AddUtf8Line(text, 0x008000);
    EXPECT_EQ(list.Model().At(0).width, list.LineWidth(QString::fromStdString(text)));
    QFont larger = list.font();
    larger.setPointSize(larger.pointSize() * 3);
    list.setFont(larger);
    // The same text again, in the larger font: a width remembered by text alone would now be too
    // small.
    list.Clear();
    (void)list.AddUtf8Line(text, 0x008000);
    EXPECT_EQ(list.Model().At(0).width, list.LineWidth(QString::fromStdString(text)))
        << "the width of the old font was reused";
    EXPECT_EQ(list.Model().Extent(), list.Model().At(0).width);
}

TEST_F(ListsTest, AClickSelectsAHistoryLineAndArrowsMoveTheSelection) {
    CXColorList& history = *m_sample.history;
    // Neither a line number nor the -1 of an empty selection, so a callback that never came would
    // show.
    std::int32_t told = -2;
    history.onSelectionChanged = [&](std::int32_t line) { told = line; };
    QTest::mouseClick(history.viewport(), Qt::LeftButton, {}, QPoint(20, kColorListLineHeight + 4));
    EXPECT_EQ(history.Model().Selected(), 1);
    EXPECT_EQ(told, 1);
    QTest::keyClick(&history, Qt::Key_Up);
    EXPECT_EQ(history.Model().Selected(), 0);
}

TEST_F(ListsTest, AClickOnTheCheckBoxTogglesItAndOneOnTheTextSelectsTheLine) {
    CXCheckList& paths = *m_sample.beamPaths;
    ASSERT_TRUE(paths.GetCheck(0));
    QTest::mouseClick(paths.viewport(), Qt::LeftButton, {}, paths.CheckBoxRect(0).center());
    EXPECT_FALSE(paths.GetCheck(0));
    // A click on the box selects its line as well as toggling it.
    EXPECT_EQ(paths.Selected(), 0);
    QTest::mouseClick(paths.viewport(), Qt::LeftButton, {}, paths.TextRect(1).center());
    EXPECT_EQ(paths.Selected(), 1);
    // Selecting by the text leaves the check alone; the space key then toggles the selected line.
    EXPECT_FALSE(paths.GetCheck(1));
    QTest::keyClick(&paths, Qt::Key_Space);
    EXPECT_TRUE(paths.GetCheck(1));
    // The second column stands at the tab stop: 100 dialog units of the list's font.
    EXPECT_EQ(paths.Model().TabStops().size(), 1u);
    EXPECT_GT(paths.Model().TabStops()[0], 0);
    // Unselected lines show their background colour.
    const QImage shot = paths.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect first = paths.TextRect(0);
    EXPECT_EQ(shot.pixelColor(first.right() - 3, first.center().y()), QColor(0xC0, 0xFF, 0xC0));
}

} // namespace
} // namespace irisett
