// Functions the whole server shares: the self-closing message, the stored positions of its
// dialogs and reaching another program's object by ProgID.
#pragma once

#include <automation/object-model/client-wrappers/dispatch_driver.h>
#include <automation/object-model/common/server_ui.h>
#include <automation/object-model/tools/tools.h>

#include <platform/automation/dispatch.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace kyr7vba {

// The name under which the self-closing message window keeps its position.
inline constexpr std::string_view kTimedMessagePositionName = "InfoDlg";

// Message boxes on top of every window and brought to the foreground, after the type's sound.
// A null text (or caption) shows nothing: ShowMessage and AskQuestion then answer IDCANCEL.
inline constexpr unsigned kMessageBoxTopmost = 0x40000;
inline constexpr unsigned kMessageBoxForeground = 0x10000;
std::int32_t ShowMessage(IServerUi& ui, const char* text, const char* caption, unsigned type,
                         std::int32_t ownerWindow);
void ShowInformation(IServerUi& ui, const char* text, std::int32_t ownerWindow);
void ShowError(IServerUi& ui, const char* text, std::int32_t ownerWindow);
// IDYES or IDNO.
std::int32_t AskQuestion(IServerUi& ui, const char* text, std::int32_t ownerWindow);

// Shows the text (ending in a line feed) in the self-closing message window for
// `dialogDisplayTime` seconds when that lies between 1 and 19; shows nothing otherwise.
// Returns 0.
std::int32_t ShowTimedMessage(IServerUi& ui, std::string text, std::int32_t dialogDisplayTime);

// Moves the window to the position stored under `name`, kept on the screen: stored values of 0
// or less become 1, and a window that would reach past the right or bottom edge is moved back
// so that it ends there. Without a screen to ask, 100 by 100 is assumed. Nothing for null.
void RestoreWindowPosition(IPlacedWindow* window, std::string_view name, const CTools& tools);
// Stores the window's top and left under `name`. Nothing for null.
void SaveWindowPosition(const IPlacedWindow* window, std::string_view name, const CTools& tools);

// The object of a registered ProgID (any case; served in this process or by a registered local
// server) for a driver: its running instance when one is announced, else the object the driver
// already holds, else a new one. Null when the ProgID is not registered (whatever the driver
// holds), when the running instance cannot be used or when no object can be made; never
// throws.
platform::ComPtr<platform::IDispatch> DispatchByProgID(std::string_view progId,
                                                       platform::ComPtr<platform::IDispatch> held);

template <class Face>
bool CreateDispatchByProgID(CDispatchDriver<Face>& driver, std::string_view progId) {
    auto object = DispatchByProgID(progId, driver.GetDispatch());
    if (!object)
        return false;
    driver.AttachDispatch(std::move(object));
    return true;
}

} // namespace kyr7vba
