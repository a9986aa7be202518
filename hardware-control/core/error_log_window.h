// The "Error Log" window as the error handler sees it, so the core stays free of widgets.
#pragma once

#include <string_view>

namespace mavik {

// The program implements this with a modeless window (caption "Error Log", a list of lines, a
// "Clear Errors" button that empties the list but not the file, and "Cancel" or closing that
// only hides it); tests implement it without one. Called on the user-interface thread only.
class IErrorLogWindow {
public:
    virtual ~IErrorLogWindow() = default;

    // Shows the window if hidden, without taking the focus from the active window.
    virtual void ShowWithoutActivating() = 0;
    virtual void AddLine(std::string_view line) = 0;
    // Scrolls so that the last `count` lines are visible and repaints at once.
    virtual void ScrollToLastLines(int count) = 0;
};

} // namespace mavik
