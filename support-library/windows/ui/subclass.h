// Window subclassing of this process's widgets (the module mSubclass): clients attach to chosen
// messages of a window by its handle; the first attach on a widget installs one event filter
// that turns the Qt events of the attached messages into the messages' numbers, with wParam and
// lParam as Windows gives them, and runs the window's MessageHook. The previous procedure is the
// widget's own handling of the event (it runs once per dispatch however often it is called; later
// calls give its first answer); a message the library sends itself (sendMessage) gets the
// default answer 0 from it. The last detach removes the filter.
//
// Errors: source "Calivox.WindowProc"; 13083 "Invalid window" for a handle that names no live
// widget, 13082 for a client attached twice to one message, 13081 for a widget of another
// thread (its events cannot be filtered from here).
#pragma once

#include <platform/automation/unknown.h>

#include <cstdint>
#include <optional>

class QEvent;
class QWidget;

namespace calivox {

namespace mSubclass {

void AttachMessage(const platform::ComPtr<platform::IUnknown>& client, std::int32_t hwnd,
                   std::int32_t iMsg);
// Never raises: a handle that names no window, or a client not registered, changes nothing.
void DetachMessage(const platform::IUnknown* client, std::int32_t hwnd, std::int32_t iMsg);
std::int32_t CurrentMessage();
std::int32_t CallOldWindowProc(std::int32_t hwnd, std::int32_t iMsg, std::int32_t wParam,
                               std::int32_t lParam);

// A message the library sends to a window itself (a notification): the subclassing clients'
// answer, 0 when none is attached for it.
std::int32_t SendMessage(std::int32_t hwnd, std::int32_t iMsg, std::int32_t wParam,
                         std::int32_t lParam);
// The same to a widget the caller holds (its handle's widget), without looking the handle up.
std::int32_t SendMessage(const QWidget* widget, std::int32_t iMsg, std::int32_t wParam,
                         std::int32_t lParam);
// Whether the widget's event filter is installed (some client is attached).
bool IsSubclassed(const QWidget* widget);

} // namespace mSubclass

// A Qt event as the message the layer delivers for it: key presses and releases (WM_KEYDOWN,
// WM_KEYUP with the virtual-key code; lParam: repeat count 1, bit 29 Alt, bit 30 the key was
// down, bit 31 released). None for other events and keys without a virtual-key code.
struct WindowMessage {
    std::int32_t msg = 0;
    std::int32_t wParam = 0;
    std::int32_t lParam = 0;
};
std::optional<WindowMessage> messageOfEvent(const QEvent& event);

} // namespace calivox
