// The overlay bar running the real text dialog offscreen: keystrokes reach the frame as text
// changes inside the modal loop, and Cancel gives the view back the text it had put in.
#include <data-server/panels/bars/ui/overlay_text_dialog_runner.h>

#include <data-server/panels/controls/ui/overlay_text_dialog.h>

#include <platform/ui/control_id.h>
#include <platform/ui/noninteractive.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

#include <vector>

namespace ostra {
namespace {

struct Notice {
    std::int32_t id;
    std::int32_t code;
    friend bool operator==(const Notice&, const Notice&) = default;
};

// The dialog runs its own loop only with a person at the screen.
class Interactive {
public:
    Interactive() : m_was(platform::isNonInteractive()) { platform::setNonInteractive(false); }
    ~Interactive() { platform::setNonInteractive(m_was); }
    Interactive(const Interactive&) = delete;
    Interactive& operator=(const Interactive&) = delete;

private:
    bool m_was;
};

TEST(OverlayTextDialogRunner, TypingNotifiesAtEachKeyAndCancelRestoresTheText) {
    const Interactive interactive;
    QWidget frame;
    frame.resize(300, 200);
    frame.show();
    COverlayDialogBar bar;
    std::vector<Notice> notices;
    bar.SetCommandTarget([&](std::int32_t id) { notices.push_back({id, -1}); });
    bar.SetNotificationTarget([&](std::int32_t id, std::int32_t c) { notices.push_back({id, c}); });
    bar.SetTextDialogFactory([&] { return MakeOverlayTextDialog(bar, &frame); });

    std::vector<std::string> shown;
    bool typed = false;
    QTimer::singleShot(0, &frame, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        bar.SetText("Lamp 3"); // the view, with the edited element's text
        auto* edit = qobject_cast<QPlainTextEdit*>(platform::findControl(dialog, kOverlayTextEdit));
        ASSERT_NE(edit, nullptr);
        edit->moveCursor(QTextCursor::End);
        for (const char key : {'1', '2'}) {
            const std::size_t before = notices.size();
            QTest::keyClick(edit, key);
            ASSERT_TRUE(QTest::qWaitFor([&] { return notices.size() > before; }, 20000));
            shown.push_back(bar.GetText());
        }
        typed = true;
        dialog->reject();
    });
    ASSERT_TRUE(bar.Click(OverlayBarButton::kText));
    ASSERT_TRUE(typed);
    EXPECT_EQ(shown, (std::vector<std::string>{"Lamp 31", "Lamp 312"}));
    const std::vector<Notice> expected{{OverlayBarButton::kText, -1},
                                       {OverlayBarButton::kSelection, -1},
                                       {4060, 0x0300},
                                       {4060, 0x0300},
                                       {4060, 0x0300}};
    EXPECT_EQ(notices, expected);
    EXPECT_EQ(bar.GetText(), "Lamp 3");
    EXPECT_EQ(bar.GetText(), "");
}

} // namespace
} // namespace ostra
