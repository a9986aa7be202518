// The server's message windows: the self-closing information box on a test clock, opened only for
// display times of 1 to 19 seconds and fitted to its text, and the typed modal box whose buttons,
// caption and icon follow its type.
#include <automation/macro-host/dialogs/ui/info_dialog.h>
#include <automation/macro-host/dialogs/ui/info_dialog_modal.h>
#include <automation/macro-host/dialogs/ui/qt_server_ui.h>
#include <automation/macro-host/dialogs/ui/tests/dialog_test_support.h>

#include <automation/macro-host/dialogs/info_box_style.h>
#include <automation/macro-host/dialogs/ui/dialog_layout.h>
#include <automation/object-model/common/server_functions.h>

#include <platform/base/clock.h>
#include <platform/testing/qt_wait_until.h>
#include <platform/ui/noninteractive.h>
#include <platform/ui/ui_resources.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>

namespace kyr7vba {
namespace {

using platform::testing::ProcessEventsFor;
using platform::testing::WaitProcessingEvents;

// The information boxes open now.
std::vector<CInfoDialog*> OpenBoxes() {
    // Only visible boxes are collected, so a box that has been closed but whose object still
    // exists no longer counts as open.
    std::vector<CInfoDialog*> boxes;
    // The search covers the top-level windows of the whole process, so a box left behind by one
    // test would be counted by the next.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* box = dynamic_cast<CInfoDialog*>(window); box != nullptr && box->isVisible())
            boxes.push_back(box);
    return boxes;
}

// Display times run on a manual clock that moves only through advance(), so no test waits out real
// seconds.
class InfoDialogTest : public ::testing::Test {
protected:
    void TearDown() override {
        // OpenBoxes returns a list of its own, so closing a box does not disturb the loop.
        for (CInfoDialog* box : OpenBoxes())
            box->close();
        // The closed boxes are deleted through the event loop, and this lets it happen while the
        // clock and the services still exist.
        platform::testing::ProcessPostedEvents();
    }
    test_support::TestDialogServices services;
    test_support::RecordingUi boxes;
    platform::ManualClock clock;
    // The ui is built from the three members above it. Members are initialised in the order of
    // their declaration, so it has to stay below them.
    CQtServerUi ui{boxes, services, clock};
};

TEST_F(InfoDialogTest, TheBoxClosesItselfAfterItsDisplayTimeOnTheClock) {
    (void)ShowTimedMessage(ui, "Scan finished", 3);
    // The next line calls front() on a new list, which needs at least one element.
    ASSERT_EQ(OpenBoxes().size(), 1u);
    // A QPointer becomes null when its object is deleted, so the test can tell a deleted box from
    // a hidden one.
    QPointer<CInfoDialog> box = OpenBoxes().front();
    EXPECT_EQ(box->windowTitle(), "Information");
    EXPECT_TRUE(box->windowFlags() & Qt::WindowStaysOnTopHint);
    // The text got its line feed.
    EXPECT_EQ(Control<QLabel>(*box, kInfoTextId)->text(), "Scan finished\n");
    // Three seconds are 3000 ms: at 2999 the box must still be there, and the single millisecond
    // further down reaches the limit.
    clock.advance(2999);
    // The events get real time to run here. Without it, a box that closes too early would not yet
    // have been noticed by the two checks below.
    ProcessEventsFor(std::chrono::milliseconds(150));
    ASSERT_FALSE(box.isNull());
    EXPECT_TRUE(box->isVisible());
    clock.advance(1);
    // The wait is needed because the box closes and deletes itself through the event loop, not
    // inside advance().
    EXPECT_TRUE(WaitProcessingEvents([&] { return box.isNull(); }));
}

TEST_F(InfoDialogTest, OkBeforeTheTimeClosesTheBoxAndStopsItsTimer) {
    // This calls the window's own entry point, so the text is passed with its line feed already in
    // place.
    QPointer<CInfoDialog> box = ShowInfoDialog("Stored.\n", 3, "InfoDlg", nullptr, clock);
    ASSERT_FALSE(box.isNull());
    EXPECT_TRUE(box->TimerRunning());
    Control<QPushButton>(*box, kInfoOkId)->click();
    // The timer is checked directly after the click, before events are processed, while the box
    // object can still be asked.
    EXPECT_FALSE(box->TimerRunning());
    EXPECT_TRUE(WaitProcessingEvents([&] { return box.isNull(); }));
    // Ten seconds are well beyond the display time of three, so a timer still running would come
    // due here.
    clock.advance(10000); // nothing is left to fire
    ProcessEventsFor(std::chrono::milliseconds(100));
}

TEST_F(InfoDialogTest, OnlyDisplayTimesOfOneToNineteenSecondsOpenABox) {
    // 0 and 20 are the first values outside the range on either side; -1 adds a negative time.
    for (const std::int32_t seconds : {0, 20, -1}) {
        SCOPED_TRACE(seconds);
        (void)ShowTimedMessage(ui, "not shown", seconds);
        EXPECT_TRUE(OpenBoxes().empty());
    }
    // 1 and 19 are the two ends of the range, both inside it.
    for (const std::int32_t seconds : {1, 19}) {
        SCOPED_TRACE(seconds);
        (void)ShowTimedMessage(ui, "shown", seconds);
        EXPECT_EQ(OpenBoxes().size(), 1u);
        // The box of this round has to go before the next, or the round for 19 would count two.
        // The framework calls TearDown once more after the test, when no box is left.
        TearDown();
    }
}

TEST_F(InfoDialogTest, TheBoxFollowsItsTextWithTheButtonCentredBelowIt) {
    QPointer<CInfoDialog> one = ShowInfoDialog("One line\n", 3, "InfoDlg", nullptr, clock);
    QPointer<CInfoDialog> three =
        ShowInfoDialog("First line\nSecond line\nThird line\n", 3, "InfoDlg", nullptr, clock);
    // Both pointers are dereferenced from here on, so the test stops if either box did not open.
    ASSERT_TRUE(one && three);
    (void)test_support::Shot(*three, "information");
    // The heights are compared with each other and not with pixel numbers, so the check does not
    // depend on the font.
    EXPECT_GT(three->height(), one->height());
    for (CInfoDialog* box : {one.data(), three.data()}) {
        const QRect text = Control<QLabel>(*box, kInfoTextId)->geometry();
        const QRect ok = Control<QPushButton>(*box, kInfoOkId)->geometry();
        // QRect::bottom() is the last row inside the rectangle, so a button that starts right
        // below the text passes.
        EXPECT_GE(ok.top(), text.bottom());
        EXPECT_LE(ok.bottom(), box->height());
        // center() is in whole pixels while half the width may end in .5, hence the tolerance of
        // one pixel.
        EXPECT_NEAR(ok.center().x(), box->width() / 2.0, 1.0);
        EXPECT_LE(text.right(), box->width());
    }
}

TEST_F(InfoDialogTest, WithoutAPersonTheTextIsOnlyLogged) {
    // The switch lies outside the fixture, so it is set back before the checks: an ASSERT that
    // leaves the test early must not keep it on for the tests that follow.
    platform::setNonInteractive(true);
    platform::clearDialogLog();
    (void)ShowTimedMessage(ui, "Macro ended", 3);
    platform::setNonInteractive(false);
    EXPECT_TRUE(OpenBoxes().empty());
    const auto log = platform::dialogLog();
    // The size is asserted first because log[0] must exist for the next line.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].text, "Macro ended\n");
}

// One type value with the caption and the visible buttons it must lead to.
struct TypedRow {
    unsigned type;
    const char* caption;
    bool ok;
    bool cancel;
};

TEST(InfoDialogModal, ButtonsCaptionAndIconFollowTheType) {
    // The lower hex digit goes with the buttons and the upper one with the caption. 0x31, for
    // example, is 0x30 for "Warning" plus 1 for Ok and Cancel; 0x10 ends in 0 and has Ok alone,
    // and 4 shows neither button.
    const TypedRow rows[] = {
        {0x10, "Error", true, false},  {0x01, "Info", true, true},
        {0x31, "Warning", true, true}, {0x40, "Information", true, false},
        {0x04, "Info", false, false},
    };
    for (const TypedRow& row : rows) {
        SCOPED_TRACE(row.type);
        CInfoDialogModal box("\n\rIncorrect Password!\n\r", row.type, nullptr, nullptr);
        (void)test_support::Shot(box, ("typed-" + std::to_string(row.type)).c_str());
        EXPECT_EQ(box.windowTitle(), row.caption);
        auto* ok = Control<QPushButton>(box, kInfoModalOkId);
        auto* cancel = Control<QPushButton>(box, kInfoModalCancelId);
        // isVisibleTo tells whether the button would show along with the box, so the answer does
        // not depend on the box being on the screen.
        EXPECT_EQ(ok->isVisibleTo(&box), row.ok);
        EXPECT_EQ(cancel->isVisibleTo(&box), row.cancel);
        if (row.ok && row.cancel) {
            // Side by side, "Ok" on the left, centred together.
            EXPECT_EQ(ok->y(), cancel->y());
            EXPECT_LT(ok->geometry().right(), cancel->x());
            // The middle of the pair lies halfway between the left edge of Ok and the right edge
            // of Cancel; rounding to whole pixels may move it by one.
            EXPECT_NEAR((ok->x() + cancel->geometry().right()) / 2.0, box.width() / 2.0, 1.0);
        }
        const QImage icon = Control<QLabel>(box, kInfoModalIconId)->pixmap().toImage();
        // The expected icon is taken from the style function, so the test ties the window to that
        // function and holds no icon numbers of its own.
        const int expectedIcon = StyleOfInfoBoxType(row.type).iconId;
        // Images of different formats do not compare equal, so the resource is first converted to
        // the format of the label's picture.
        EXPECT_EQ(icon, platform::loadIconResource(expectedIcon).convertToFormat(icon.format()));
    }
}

TEST(InfoDialogModal, OkAndCancelAnswerAndWithoutAPersonThePresetIsLogged) {
    test_support::OnceOpen<CInfoDialogModal>(
        [](CInfoDialogModal& box) { Control<QPushButton>(box, kInfoModalCancelId)->click(); });
    // This call blocks until the box is answered, so the handler that clicks the button has to be
    // in place before it.
    EXPECT_EQ(ShowInfoDialogModal("Overwrite?", 0x31, nullptr, nullptr), platform::IDCANCEL);
    test_support::OnceOpen<CInfoDialogModal>(
        [](CInfoDialogModal& box) { Control<QPushButton>(box, kInfoModalOkId)->click(); });
    EXPECT_EQ(ShowInfoDialogModal("Overwrite?", 0x31, nullptr, nullptr), platform::IDOK);

    platform::setNonInteractive(true);
    platform::clearDialogLog();
    // The preset is found by a part of the text: "Overwrite" matches "Overwrite?".
    platform::presetAnswer("Overwrite", platform::IDCANCEL, 1);
    const int preset = ShowInfoDialogModal("Overwrite?", 0x31, nullptr, nullptr);
    // Cancel is no button of an error box: its first button answers.
    platform::presetAnswer("Incorrect", platform::IDCANCEL, 1);
    const int refused = ShowInfoDialogModal("Incorrect Password!", 0x10, nullptr, nullptr);
    // The results are kept in variables and the switch and presets put back first, so a failing
    // check cannot leave them set for other tests.
    platform::setNonInteractive(false);
    platform::clearPresets();
    EXPECT_EQ(preset, platform::IDCANCEL);
    EXPECT_EQ(refused, platform::IDOK);
    const auto log = platform::dialogLog();
    // The log was cleared once, before both calls, so it holds them in call order: the warning at
    // 0 and the error at 1.
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].caption, "Warning");
    EXPECT_EQ(log[1].caption, "Error");
    EXPECT_EQ(log[1].answer, platform::IDOK);
}

} // namespace
} // namespace kyr7vba
