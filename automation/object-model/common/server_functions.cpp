// The shared functions of the server.
#include <automation/object-model/common/server_functions.h>

#include <platform/automation/class_registry.h>
#include <platform/automation/remote/server_registration.h>
#include <platform/automation/running_object_table.h>
#include <platform/base/answers.h>

namespace kyr7vba {

namespace {
// Display times the self-closing window accepts, in seconds.
constexpr std::int32_t kShortestDisplayTime = 1;
constexpr std::int32_t kLongestDisplayTime = 19;
// The screen assumed when none can be asked.
constexpr IPlacedWindow::Size kAssumedScreen{100, 100};
// Served in this process, or by a local server registered for it.
bool IsRegisteredProgID(std::string_view progId) {
    return platform::classRegistry().classIdOf(progId).ok() ||
           platform::remote::findLocalServer(progId).ok();
}
} // namespace

std::int32_t ShowMessage(IServerUi& ui, const char* text, const char* caption, unsigned type,
                         std::int32_t ownerWindow) {
    // Tested before the beep, so a null text or caption makes no sound either.
    if (!text || !caption)
        return platform::IDCANCEL;
    ui.Beep(type);
    return ui.MessageBox(text, caption, type | kMessageBoxTopmost | kMessageBoxForeground,
                         ownerWindow);
}

void ShowInformation(IServerUi& ui, const char* text, std::int32_t ownerWindow) {
    if (text)
        (void)ShowMessage(ui, text, "Information", platform::MB_ICONINFORMATION, ownerWindow);
}

void ShowError(IServerUi& ui, const char* text, std::int32_t ownerWindow) {
    if (text)
        (void)ShowMessage(ui, text, "Error", platform::MB_ICONERROR, ownerWindow);
}

std::int32_t AskQuestion(IServerUi& ui, const char* text, std::int32_t ownerWindow) {
    // A null text is passed on to ShowMessage, so IDCANCEL is a possible third answer besides yes
    // and no; compare with IDYES rather than with "not IDNO".
    return ShowMessage(ui, text, "Question", platform::MB_ICONQUESTION | platform::MB_YESNO,
                       ownerWindow);
}

std::int32_t ShowTimedMessage(IServerUi& ui, std::string text, std::int32_t dialogDisplayTime) {
    if (!text.ends_with('\n'))
        text += '\n';
    // Both limits are included: 1 and 19 show the window, 0 and 20 do not. The return value is 0
    // in either case, so a caller cannot tell from it whether anything was shown.
    if (dialogDisplayTime >= kShortestDisplayTime && dialogDisplayTime <= kLongestDisplayTime)
        ui.ShowTimedWindow(text, dialogDisplayTime, kTimedMessagePositionName);
    return 0;
}

void RestoreWindowPosition(IPlacedWindow* window, std::string_view name, const CTools& tools) {
    if (!window)
        return;
    // The result of the read is ignored. Coordinates still 0 after it are raised to 1 below, like
    // any stored value under 1, which puts the window in the top-left corner.
    std::int32_t top = 0;
    std::int32_t left = 0;
    (void)tools.ReadWindowPosition(name, top, left);
    top = std::max(top, 1);
    left = std::max(left, 1);
    IPlacedWindow::Size screen;
    // On failure the whole size is replaced, so nothing a failed call may have left in it is used.
    if (!window->ScreenSize(screen))
        screen = kAssumedScreen;
    // The current size comes from the window, as only the position is stored. With a screen 1920
    // wide, a window 300 wide and a stored left of 1900, the right edge would be at 2200, so left
    // becomes 1920 - 300 = 1620.
    const IPlacedWindow::Size size = window->WindowSize();
    // In 64 bits: a stored value near the limit must not wrap when the size is added.
    if (std::int64_t{left} + size.width > screen.width)
        left = screen.width - size.width;
    if (std::int64_t{top} + size.height > screen.height)
        top = screen.height - size.height;
    // MoveTo takes left first, while the CTools calls for reading and writing a position take top
    // first. All are 32-bit integers, so swapped arguments would compile without complaint.
    window->MoveTo(left, top);
}

void SaveWindowPosition(const IPlacedWindow* window, std::string_view name, const CTools& tools) {
    if (!window)
        return;
    (void)tools.WriteWindowPosition(name, window->Top(), window->Left());
}

platform::ComPtr<platform::IDispatch> DispatchByProgID(std::string_view progId,
                                                       platform::ComPtr<platform::IDispatch> held) {
    try {
        if (!IsRegisteredProgID(progId))
            return nullptr;
        // Asked before the held object is considered, so a driver changes over to a running
        // instance as soon as one is announced. Only MK_E_UNAVAILABLE, meaning that none is
        // running, lets the search go on to the held object and then to a new one.
        auto running = platform::getActiveObject(progId);
        if (running)
            return std::move(*running);
        // A running instance that cannot be used is no reason to start a second one.
        if (running.error().code != platform::MK_E_UNAVAILABLE)
            return nullptr;
        if (held)
            return held;
        auto created = platform::createObject(progId);
        return created ? std::move(*created) : nullptr;
    } catch (...) {
        // Exceptions end as null like the other failures; CreateDispatchByProgID then answers
        // false without attaching anything to its driver.
        return nullptr;
    }
}

} // namespace kyr7vba
