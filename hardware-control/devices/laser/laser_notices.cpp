// The windows a laser asks for, or their entries in the error log.
#include <hardware-control/devices/laser/laser_notices.h>

#include <hardware-control/core/kyr_object.h>

#include <atomic>

namespace mavik {

namespace {
// Sends a laser's notices to the installed window object, or to the source's error log while none
// is installed. The pointer is atomic and is loaded once per notice, so a change in between cannot
// turn a checked pointer into null.
std::atomic<ILaserNotices*> g_notices{nullptr};
} // namespace

void SetLaserNotices(ILaserNotices* notices) {
    g_notices.store(notices);
}

void ShowLaserMessage(CKyrObject& source, std::string_view text) {
    if (ILaserNotices* notices = g_notices.load())
        notices->ShowMessage(text);
    else
        source.ReportError(text);
}

void ShowLaserWarning(CKyrObject& source, const LaserWarning& warning) {
    if (ILaserNotices* notices = g_notices.load()) {
        notices->ShowLaserWarning(warning);
        return;
    }
    // The still-running text ends in a blank line to be followed by the name; the cooling text is
    // complete without it.
    std::string text = warning.text;
    if (!warning.cooling)
        text += warning.laserName;
    source.ReportError(text);
}

} // namespace mavik
