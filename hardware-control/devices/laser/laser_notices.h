// The windows a laser asks for: the key-switch message of a serial laser at binding and the
// warning at shut-down about lasers that still run or cool. The program shows them; a server
// without a display, and tests, log them.
#pragma once

#include <string>
#include <string_view>

namespace mavik {

class CKyrObject;
class CLaserColl;

// What the shut-down warning is given: the laser (which the window may switch through
// SelectMode), the text and whether it is the cooling text (the window then hides the name
// and its buttons).
struct LaserWarning {
    CLaserColl* laser = nullptr;
    std::string text;
    std::string laserName;
    bool cooling = false;
};

// Called on the user-interface thread only.
class ILaserNotices {
public:
    virtual ~ILaserNotices() = default;
    // A message box with an OK button.
    virtual void ShowMessage(std::string_view text) = 0;
    // The modal laser warning.
    virtual void ShowLaserWarning(const LaserWarning& warning) = 0;
};

// The program's windows; null (the default) logs every notice in the error log as the answer
// a non-interactive run gives. Not owned.
void SetLaserNotices(ILaserNotices* notices);

// Shows the message through the program's windows, or logs it as `source`'s error.
void ShowLaserMessage(CKyrObject& source, std::string_view text);
void ShowLaserWarning(CKyrObject& source, const LaserWarning& warning);

} // namespace mavik
