// Ctrl+Break as the keyboard delivers it.
#include <platform/ui/break_key.h>

#include <QKeyEvent>

namespace platform {

namespace {

// X11's key symbols of Pause and Break (Ctrl+Pause).
constexpr quint32 kX11Pause = 0xff13;
constexpr quint32 kX11Break = 0xff6b;

bool isBreakKey(const QKeyEvent& event) {
    switch (event.key()) {
    case Qt::Key_Pause:
    case Qt::Key_Cancel:
        return true;
    case 0:
    case Qt::Key_unknown:
        return event.nativeVirtualKey() == kX11Break || event.nativeVirtualKey() == kX11Pause;
    default:
        return false;
    }
}

} // namespace

bool isCtrlBreak(const QKeyEvent& event) {
    return event.modifiers().testFlag(Qt::ControlModifier) && isBreakKey(event);
}

} // namespace platform
