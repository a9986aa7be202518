// The library's adjustment host offscreen: its boxes as the dialog log shows them, its answers,
// and the Escape flag that a key press in a window of the program sets.
#include <pinhole/library/ui/qt_adjust_host.h>

#include <platform/base/answers.h>
#include <platform/ui/noninteractive.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace tolven {
namespace {

class QtAdjustHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        wasNonInteractive = platform::isNonInteractive();
        platform::setNonInteractive(true);
        platform::clearPresets();
        platform::clearDialogLog();
    }
    void TearDown() override {
        platform::clearPresets();
        platform::setNonInteractive(wasNonInteractive);
    }
    bool wasNonInteractive = false;
};

TEST_F(QtAdjustHostTest, WarningsAreCaptionedForTheAdjustmentAndQuestionsAsAsked) {
    CQtAdjustHost& host = CQtAdjustHost::Instance();
    host.Warn("Wrong detection channel");
    platform::presetAnswer("Try again?", platform::IDYES, 1);
    EXPECT_TRUE(host.AskYesNo("Try again?", pinhole::kCriteriaCaption));
    platform::presetAnswer("Try again?", platform::IDNO, 1);
    EXPECT_FALSE(host.AskYesNo("Try again?", pinhole::kCriteriaCaption));

    const auto log = platform::dialogLog();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].caption, "Automatical Adjustment");
    EXPECT_EQ(log[1].caption, "Adjustment Criteria not reached");
    EXPECT_EQ(log[2].caption, "Adjustment Criteria not reached");
    EXPECT_EQ(log[0].text, "Wrong detection channel");
    EXPECT_EQ(log[0].answer, platform::IDOK);
}

TEST_F(QtAdjustHostTest, AnEscapeKeyPressInAnyWindowSetsTheFlagUntilItIsCleared) {
    CQtAdjustHost& host = CQtAdjustHost::Instance();
    host.ClearEscape();
    QWidget window;
    window.show();
    const auto press = [&](Qt::Key key) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(&window, &event);
    };
    press(Qt::Key_A);
    EXPECT_FALSE(host.EscapePressed());
    press(Qt::Key_Escape);
    EXPECT_TRUE(host.EscapePressed());
    // Events pumped meanwhile do not clear it.
    host.PumpEvents();
    EXPECT_TRUE(host.EscapePressed());
    host.ClearEscape();
    EXPECT_FALSE(host.EscapePressed());
}

} // namespace
} // namespace tolven
