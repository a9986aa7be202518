// Mouse buttons, modifier keys and key codes as form events carry them: buttons 1 left, 2 right,
// 4 middle; shift 1 Shift, 2 Ctrl, 4 Alt; key codes those of the keyboard's virtual keys (letters
// and digits as their upper-case characters, F1 112, Enter 13, Escape 27, arrows 37 to 40).
#pragma once

#include <Qt>

namespace platform {

int vbButton(Qt::MouseButtons buttons);
int vbShift(Qt::KeyboardModifiers modifiers);
// 0 for a key that has no virtual key code.
int vbKeyCode(int qtKey);

} // namespace platform
