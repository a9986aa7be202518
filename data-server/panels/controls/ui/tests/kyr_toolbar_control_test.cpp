// The strip window under the mouse, with the stepped repeat timer: what a press, a drag, a
// release and a held button send to the bar, tool tips and status-line prompts, and a strip whose
// owner is gone.
#include <data-server/panels/controls/ui/kyr_toolbar_control.h>

#include <data-server/panels/controls/ui/kyr_toolbar_popup.h>
#include <data-server/panels/controls/ui/toolbar_button.h>

#include "strip_fixture.h"

#include <QHelpEvent>
#include <QStatusBar>
#include <QToolTip>

namespace ostra {
namespace {

using testing::Drain;
using testing::Move;
using testing::Press;
using testing::Release;
using testing::WaitFor;

constexpr std::int32_t kLamp = 9001, kFrame = 9002, kPlain = 9003, kDial = 9004, kWidths = 9005;

// Button(i) follows the order of this table: 0 is kLamp, 2 is kPlain and 4 is kWidths.
const ToolbarButtonSpec kButtons[] = {
    {kLamp, 6004, 9100, ButtonStyle::kToggle, ButtonState::kEnabled},
    {kFrame, 6006, 9101, ButtonStyle::kToggle, ButtonState::kEnabled | ButtonState::kChecked},
    {kPlain, 6107, 0, ButtonStyle::kPush, ButtonState::kChecked}, // disabled
    {kDial, 6131, 9102, ButtonStyle::kPush, ButtonState::kEnabled},
    {kWidths, 6017, 0, ButtonStyle::kPush, ButtonState::kEnabled},
};

class StripMouse : public testing::StripTest {
protected:
    void SetUp() override {
        StripTest::SetUp();
        MakeStrip(kButtons, 1, 0, false);
    }
};

// Leaving the button gives up the press for good, so coming back does not press it again and the
// toggle stays unchecked.
TEST_F(StripMouse, DragOffAndBackBeforeReleaseSendsNothing) {
    Press(strip.get(), Centre(kLamp));
    EXPECT_TRUE(strip->Button(0).IsPressed());
    Move(strip.get(), Centre(kFrame));
    EXPECT_FALSE(strip->Button(0).IsPressed());
    Move(strip.get(), Centre(kLamp)); // back over it: not pressed again
    EXPECT_FALSE(strip->Button(0).IsPressed());
    Release(strip.get(), Centre(kLamp));
    // Commands arrive through the event loop, so it is emptied before checking that none came.
    Drain();
    EXPECT_TRUE(bar->commands.empty());
    EXPECT_EQ(strip->GetCheck(kLamp), 0);
}

TEST_F(StripMouse, ClickTogglesAndNotifiesAtRelease) {
    Press(strip.get(), Centre(kFrame));
    Drain();
    EXPECT_TRUE(bar->commands.empty()); // nothing yet at mouse-down
    Release(strip.get(), Centre(kFrame));
    ASSERT_TRUE(WaitFor([&] { return bar->commands.size() == 1; }));
    EXPECT_EQ(bar->commands[0].id, unsigned(kFrame));
    EXPECT_EQ(bar->commands[0].notification, 0);
    EXPECT_EQ(bar->commands[0].sender, strip.get());
    EXPECT_EQ(strip->GetCheck(kFrame), 0); // a checked toggle is unchecked by the click
    // The bar forwards the button's command to the window it serves.
    ASSERT_TRUE(WaitFor([&] { return frame.commands.size() == 1; }));
    EXPECT_EQ(frame.commands[0].id, unsigned(kFrame));
}

// Counted from the press, notices come at 0, 500, 540, 580 and 620 ms. The steps of 499 and 39
// stop one millisecond short of a repeat to pin down both delays.
TEST_F(StripMouse, HeldRepeatButtonNotifiesAtPressAfter500MsThenEvery40Ms) {
    strip->SetNotifyOnPress(kDial, true);
    strip->SetAutoRepeat(true);
    // Queued commands are delivered before counting, so each count includes whatever the last
    // timer step sent.
    const auto sent = [&] {
        Drain();
        return bar->commands.size();
    };
    Press(strip.get(), Centre(kDial));
    EXPECT_EQ(sent(), 1u);
    timers.Advance(499);
    EXPECT_EQ(sent(), 1u);
    timers.Advance(1);
    EXPECT_EQ(sent(), 2u);
    timers.Advance(39);
    EXPECT_EQ(sent(), 2u);
    timers.Advance(1);
    EXPECT_EQ(sent(), 3u);
    timers.Advance(80);
    EXPECT_EQ(sent(), 5u);
    Release(strip.get(), Centre(kDial));
    timers.Advance(1000);
    EXPECT_EQ(sent(), 5u); // nothing at release, no more repeats
    // The timer is started twice only: once for the first delay and once for the interval, which
    // then runs on without a restart for each repeat.
    EXPECT_EQ(timers.starts, (std::vector<int>{500, 40}));
    for (const auto& c : bar->commands)
        EXPECT_EQ(c.id, unsigned(kDial));
}

TEST_F(StripMouse, RepeatStopsWhenTheMouseLeavesTheButton) {
    strip->SetNotifyOnPress(kDial, true);
    strip->SetAutoRepeat(true);
    Press(strip.get(), Centre(kDial));
    // By 540 ms there are three notices: the press, then 500 and 540. Had the repeat gone on, the
    // next 1000 ms would have added 25 more.
    timers.Advance(540);
    Move(strip.get(), Centre(kLamp));
    timers.Advance(1000);
    Release(strip.get(), Centre(kLamp));
    Drain();
    EXPECT_EQ(bar->commands.size(), 3u);
}

TEST_F(StripMouse, DisabledButtonIgnoresTheMouseButKeepsItsToolTip) {
    Press(strip.get(), Centre(kPlain));
    Release(strip.get(), Centre(kPlain));
    Drain();
    EXPECT_TRUE(bar->commands.empty());
    EXPECT_FALSE(strip->Button(2).IsPressed());
    EXPECT_EQ(strip->ToolTipAt(Centre(kPlain)), ""); // its text has no tool-tip part

    strip->EnableButton(kLamp, false);
    // The help event is sent straight to the strip, so the tip of the now disabled button appears
    // without waiting for Qt's hover delay.
    QHelpEvent help(QEvent::ToolTip, Centre(kLamp), strip->mapToGlobal(Centre(kLamp)));
    QCoreApplication::sendEvent(strip.get(), &help);
    EXPECT_EQ(QToolTip::text(), "Lamp marker");
    EXPECT_EQ(strip->ToolTipAt(Centre(kDial)), "Dial step");
    EXPECT_EQ(strip->ToolTipAt(QPoint(-5, -5)), "");
}

TEST_F(StripMouse, HoverShowsThePromptInTheStatusLine) {
    Move(strip.get(), Centre(kFrame));
    EXPECT_EQ(frame.statusBar()->currentMessage(), "Draws a frame");
    // Moving on to another button replaces the first prompt, with no press needed.
    Move(strip.get(), Centre(kDial));
    EXPECT_EQ(frame.statusBar()->currentMessage(), "Steps the dial");
}

TEST_F(StripMouse, DropDownClosedWithoutChoiceSendsOnlyTheDownNotice) {
    // Six items with ids 1347 to 1352 and pictures 6017 to 6022 fill the layout of two rows of
    // three.
    for (int width = 1; width <= 6; ++width)
        ASSERT_EQ(strip->AddPopupItem(kWidths, 1346 + width, 6016 + width, 0), 1);
    strip->SetPopupLayout(kWidths, 2, 3, false);
    Press(strip.get(), Centre(kWidths));
    CKyrToolbarPopup* popup = strip->OpenPopup();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(WaitFor([&] { return bar->commands.size() == 1; }));
    // Letting go over the button that opened the drop-down does not close it; the Escape key does.
    Release(strip.get(), Centre(kWidths));
    EXPECT_TRUE(popup->IsShowing());
    QTest::keyClick(popup->windowHandle(), Qt::Key_Escape);
    EXPECT_FALSE(popup->IsShowing());
    Drain();
    EXPECT_EQ(BarCommandIds(), std::vector<unsigned>{unsigned(kWidths)});
    EXPECT_FALSE(strip->Button(4).IsPressed());
    // -1 means that no item has been chosen.
    EXPECT_EQ(strip->GetPopupSelectedIndex(kWidths), -1);
}

TEST_F(StripMouse, ToggleDropDownFlipsOnceAtMouseDown) {
    const ToolbarButtonSpec toggle[] = {
        {kLamp, 6004, 0, ButtonStyle::kToggle, ButtonState::kEnabled}};
    // This replaces the strip made in SetUp. Adding a single item is enough to turn the toggle
    // into a drop-down button.
    MakeStrip(toggle, 1, 0, false);
    strip->AddPopupItem(kLamp, 1347, 6017, 0);
    Press(strip.get(), Centre(kLamp));
    EXPECT_EQ(strip->GetCheck(kLamp), 1);
    // A key closes the drop-down without a choice, and that does not flip the check back.
    QTest::keyClick(strip->OpenPopup()->windowHandle(), Qt::Key_A);
    EXPECT_EQ(strip->GetCheck(kLamp), 1);
    Release(strip.get(), Centre(kLamp));
}

TEST_F(StripMouse, OwnerGoneSendsReleasesToTheParentAndRepeatsToNobody) {
    // The strip serves a bar that is gone; its parent is another bar.
    auto* parent = new testing::RecordingBar;
    parent->Create(bar, platform::WS_VISIBLE, 59001);
    parent->setGeometry(0, 100, 400, 100);
    {
        auto* owner = new testing::RecordingBar;
        owner->Create(bar, 0, 59002);
        const ToolbarButtonSpec buttons[] = {
            {kLamp, 6004, 0, ButtonStyle::kPush, ButtonState::kEnabled},
            {kDial, 6131, 0, ButtonStyle::kPush, ButtonState::kEnabled}};
        strip = std::make_unique<CKyrToolbarControl>();
        strip->SetTimerSource(timers);
        ASSERT_TRUE(strip->Create(owner, nullptr, buttons));
        // The strip changes parent before its owner is deleted, because deleting a QWidget deletes
        // its children and the unique_ptr would then hold a dead strip.
        strip->setParent(parent);
        strip->SetWindowRect(QRect(0, 0, 80, 40), true);
        delete owner;
    }
    // The strip notices that its owner was destroyed and reports null instead of keeping a stale
    // pointer.
    ASSERT_EQ(strip->Owner(), nullptr);
    strip->SetNotifyOnPress(kDial, true);
    strip->SetAutoRepeat(true);
    Press(strip.get(), Centre(kDial));
    // In 600 ms the dial would send its press notice and repeats at 500, 540 and 580. None of them
    // goes to the parent; only the lamp's release does, which makes one command.
    timers.Advance(600);
    Release(strip.get(), Centre(kDial));
    Press(strip.get(), Centre(kLamp));
    Release(strip.get(), Centre(kLamp));
    ASSERT_TRUE(WaitFor([&] { return !parent->commands.empty(); }));
    Drain();
    ASSERT_EQ(parent->commands.size(), 1u);
    EXPECT_EQ(parent->commands[0].id, unsigned(kLamp));
}

TEST_F(StripMouse, DestroyingTheStripWithItsDropDownOpenClosesItQuietly) {
    strip->AddPopupItem(kWidths, 1347, 6017, 0);
    Press(strip.get(), Centre(kWidths));
    QPointer<CKyrToolbarPopup> popup = strip->OpenPopup();
    ASSERT_TRUE(popup);
    // Centre needs the strip, so the point is worked out before the strip is destroyed. The
    // release then goes to the bar, as the window that was pressed no longer exists.
    const QPoint at = Centre(kWidths);
    strip.reset();
    Release(bar, at);
    EXPECT_TRUE(popup.isNull());
    // With no active popup left, Qt is not still steering mouse and key input to a dead drop-down.
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    Drain();
    EXPECT_EQ(bar->commands.size(), 1u); // only the down notice
}

} // namespace
} // namespace ostra
