// Ctrl+Break as the keyboard delivers it, however the display names the key.
#pragma once

class QKeyEvent;

namespace platform {

// Ctrl with Pause, Cancel or Break. Under X11's usual keyboard map Ctrl+Pause arrives as the
// key symbol Break, which Qt passes on without a key code of its own: it is told by its native
// key symbol.
bool isCtrlBreak(const QKeyEvent& event);

} // namespace platform
