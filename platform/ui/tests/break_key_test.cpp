// Ctrl+Break told however the display delivers it, and nothing else taken for it.
#include <platform/ui/break_key.h>

#include <gtest/gtest.h>

#include <QKeyEvent>

namespace platform {
namespace {

// Builds key events by hand and compares the answer of isCtrlBreak with a table. Ctrl has to be
// held, and Shift may be held with it. The native key symbol counts where Qt gives no key code or
// an unknown one; a named key such as Key_A is refused even when it carries Break's symbol.
TEST(BreakKey, CtrlWithPauseCancelOrTheX11BreakSymbolAndNothingElse) {
    const struct {
        const char* what;
        int key;
        Qt::KeyboardModifiers modifiers;
        quint32 keySymbol;
        bool isBreak;
    } cases[] = {
        {"Ctrl+Pause", Qt::Key_Pause, Qt::ControlModifier, 0, true},
        {"Ctrl+Cancel", Qt::Key_Cancel, Qt::ControlModifier, 0, true},
        {"Ctrl+Shift+Pause", Qt::Key_Pause, Qt::ControlModifier | Qt::ShiftModifier, 0, true},
        {"X11 Break with Ctrl, no key code", 0, Qt::ControlModifier, 0xff6b, true},
        {"X11 Break with Ctrl, unknown key", Qt::Key_unknown, Qt::ControlModifier, 0xff6b, true},
        {"X11 Pause with Ctrl, no key code", 0, Qt::ControlModifier, 0xff13, true},
        {"Pause alone", Qt::Key_Pause, Qt::NoModifier, 0, false},
        {"X11 Break without Ctrl", 0, Qt::NoModifier, 0xff6b, false},
        {"another key without a code", 0, Qt::ControlModifier, 0xffff, false},
        {"Ctrl+C", Qt::Key_C, Qt::ControlModifier, 0x63, false},
        {"a named key whose symbol is Break's", Qt::Key_A, Qt::ControlModifier, 0xff6b, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The symbol goes in as the native virtual key, between the scan code and the native
        // modifiers, which stay 0.
        const QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers, 0, c.keySymbol, 0);
        EXPECT_EQ(isCtrlBreak(event), c.isBreak);
    }
}

} // namespace
} // namespace platform
