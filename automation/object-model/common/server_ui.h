// What the server's shared functions show: message boxes, beeps and the self-closing message
// window go through this interface, which the program implements with windows and tests (or a
// run without a display) implement with preset answers.
#pragma once

#include <platform/automation/dispatch.h>

#include <cstdint>
#include <optional>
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
    // A modal input box (a macro's InputBox) owned by `ownerWindow`: the text entered, or
    // nullopt when it was cancelled. Without a window it is cancelled.
    virtual std::optional<std::string> InputBox(const std::string& /*prompt*/,
                                                const std::string& /*title*/,
                                                const std::string& /*defaultText*/,
                                                std::int32_t /*ownerWindow*/) {
        return std::nullopt;
    }
    // The program's modal save-file prompt, preset with `initialPath`, listing the files of
    // `filter` ("Kyr7Vba Files (*.kvb)|*.kvb|"), adding `defaultSuffix` ("kvb") to a name typed
    // without one and accepting only a folder that exists: the chosen path, or nullopt when it
    // was cancelled. Without a window it is cancelled.
    virtual std::optional<std::string> SaveFileDialog(const std::string& /*caption*/,
                                                      const std::string& /*filter*/,
                                                      const std::string& /*initialPath*/,
                                                      const std::string& /*defaultSuffix*/,
                                                      std::int32_t /*ownerWindow*/) {
        return std::nullopt;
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
