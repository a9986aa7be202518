// What the server's shared functions show: message boxes, beeps and the self-closing message
// window go through this interface, which the program implements with windows and tests (or a
// run without a display) implement with preset answers.
#pragma once

#include <platform/automation/dispatch.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace kyr7vba {

class IServerUi {
public:
    virtual ~IServerUi() = default;
    // A modeless message window that stays on top, keeps its position under `positionName` and
    // closes itself after `seconds` or when its OK button is pressed.
    virtual void ShowTimedWindow(const std::string& text, std::int32_t seconds,
                                 std::string_view positionName) = 0;
    // The system sound of a message-box type.
    virtual void Beep(unsigned type) = 0;
    // A modal message box owned by the user interface's main window (`ownerWindow`, 0 for
    // none); returns the button pressed (IDOK, IDYES, ...).
    virtual int MessageBox(const std::string& text, const std::string& caption, unsigned type,
                           std::int32_t ownerWindow) = 0;
    // The modal ratio dialog for a data channel (IOleDataChannel) of the ratio track (IOleTrack)
    // of the current recording; returns the button pressed. Without a dialog it is cancelled
    // (IDCANCEL, 2).
    virtual int RatioDialog(const platform::ComPtr<platform::IDispatch>& /*track*/,
                            const platform::ComPtr<platform::IDispatch>& /*dataChannel*/) {
        return 2;
    }
};

// A window the server places: its frame in screen pixels, the screen it is on and a move.
class IPlacedWindow {
public:
    struct Size {
        std::int32_t width = 0;
        std::int32_t height = 0;
    };
    virtual ~IPlacedWindow() = default;
    virtual std::int32_t Top() const = 0;
    virtual std::int32_t Left() const = 0;
    virtual Size WindowSize() const = 0;
    // False when the screen cannot be asked (no display).
    virtual bool ScreenSize(Size& size) const = 0;
    // Moves without resizing and without changing the z-order.
    virtual void MoveTo(std::int32_t left, std::int32_t top) = 0;
};

} // namespace kyr7vba
