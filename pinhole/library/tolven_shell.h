// What the library's application object asks of the windows it runs with: the hidden main frame,
// the numerical module's message box and the end of the program. The library's Qt windows
// implement it (ui/qt_shell.h); tests implement it without windows.
#pragma once

#include <functional>
#include <string_view>

namespace tolven {

class ITolvenShell {
public:
    virtual ~ITolvenShell() = default;

    // Creates the main frame, hidden; false when it cannot be created (no application object of
    // the windows, or a call from another thread than theirs).
    virtual bool CreateMainFrame() = 0;
    // Destroys the main frame if it still exists.
    virtual void DestroyMainFrame() = 0;
    // A beep, then the numerical module's box ("Mathe Module", stop icon, no owner).
    virtual void ShowMathMessage(std::string_view text) = 0;
    // `callback` runs once when the program quits.
    virtual void CallOnQuit(std::function<void()> callback) = 0;
};

} // namespace tolven
