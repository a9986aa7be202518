// The overlay text dialog offscreen: every keystroke tells the bar the new text, a cancelled font
// dialog keeps the font and still tells the bar, and the dialog opens beside the image window.
#include <data-server/panels/controls/ui/overlay_text_dialog.h>

#include "strip_fixture.h"

#include <platform/ui/control_id.h>
#include <platform/ui/noninteractive.h>

#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>

namespace ostra {
namespace {

using testing::Drain;
using testing::WaitFor;

// The non-interactive switch, the preset answers and the dialog log are global to the platform
// layer, so they are reset after each test. The base TearDown comes last and runs what is still
// queued while frame and bar exist.
class TextDialog : public testing::StripTest {
protected:
    void TearDown() override {
        platform::setNonInteractive(false);
        platform::clearPresets();
        platform::clearDialogLog();
        StripTest::TearDown();
    }
};

TEST_F(TextDialog, EveryKeystrokeTellsTheBarTheNewText) {
    COverlayTextDialog dialog(bar);
    dialog.SetText("x");
    ASSERT_TRUE(dialog.CreateModeless());
    dialog.show();
    auto* edit = qobject_cast<QPlainTextEdit*>(platform::findControl(&dialog, kOverlayTextEdit));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->toPlainText(), "x");
    // Commands arrive through the event queue, so the queue is run first; otherwise the emptiness
    // check would pass even if SetText had queued one.
    Drain();
    EXPECT_TRUE(bar->commands.empty()); // the text given by the bar is no keystroke
    // With the cursor at the start the first key would give "ax" instead of "xa".
    edit->moveCursor(QTextCursor::End);
    const char* expected[] = {"xa", "xab", "xabc"};
    for (std::size_t i = 0; i < 3; ++i) {
        QTest::keyClick(edit, char('a' + i));
        // The list is never cleared, so waiting for exactly i + 1 entries pairs each key with its
        // own command.
        ASSERT_TRUE(WaitFor([&] { return bar->commands.size() == i + 1; }));
        EXPECT_EQ(bar->commands[i].id, 4060u);
        EXPECT_EQ(bar->commands[i].notification, 0x0300);
        // Notification in the high word, id in the low one: 0x0300 and 4060 (0x0FDC) make
        // 0x03000FDC.
        EXPECT_EQ((unsigned(bar->commands[i].notification) << 16) | bar->commands[i].id,
                  0x03000FDCu);
        EXPECT_EQ(bar->commands[i].sender, &dialog);
        EXPECT_EQ(dialog.Text(), expected[i]);
    }
}

TEST_F(TextDialog, CancelledFontDialogKeepsTheFontAndStillTellsTheBar) {
    platform::setNonInteractive(true);
    platform::presetAnswer("Font", 2);
    COverlayTextDialog dialog(bar);
    dialog.Font().face = "Liberation Serif";
    dialog.Font().height = -17;
    // A copy, because Font() hands out the dialog's own font, which the command below could
    // change.
    const LogFont before = dialog.Font();
    ASSERT_TRUE(dialog.CreateModeless());
    dialog.routeCommand(kOverlayTextFontButton, 0, nullptr);
    EXPECT_EQ(dialog.Font(), before);
    ASSERT_TRUE(WaitFor([&] { return bar->commands.size() == 1; }));
    EXPECT_EQ(bar->commands[0].id, 4060u);
    EXPECT_EQ(bar->commands[0].notification, 0);
    // An unchanged font could also mean that no font dialog was asked for; the log proves that it
    // was, and that it got answer 2.
    const auto log = platform::dialogLog();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back().caption, "Font");
    EXPECT_EQ(log.back().answer, 2);
}

TEST_F(TextDialog, OpensLeftOfARightHalfWindowAndRightOfALeftHalfOne) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    struct Case {
        QRect frame;
        bool left;
    };
    for (const Case& c : {Case{QRect(screen.width() / 2 + 50, 60, 300, 200), true},
                          Case{QRect(20, 40, 300, 200), false}}) {
        frame.setGeometry(c.frame);
        COverlayTextDialog dialog(bar);
        ASSERT_TRUE(dialog.CreateModeless());
        const QRect placed = dialog.frameGeometry();
        const QRect reference = frame.frameGeometry();
        if (c.left) {
            // QRect::right() is the last column inside, left + width - 1. A window starting at
            // column 450 therefore needs a dialog ending at 449, touching without overlap.
            EXPECT_EQ(placed.right() + 1, reference.left());
            EXPECT_EQ(placed.top(), reference.top());
        } else {
            EXPECT_EQ(placed.left(), reference.right() + 1);
            EXPECT_EQ(placed.top(), reference.top() + 180);
        }
        EXPECT_TRUE(screen.contains(placed)) << placed.x() << "," << placed.y();
    }
}

} // namespace
} // namespace ostra
