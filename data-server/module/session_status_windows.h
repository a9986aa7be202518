// ISessionStatusWindows: the session's "Scan and System Information" window and its
// signal-processor load window, as the program with a display makes them.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace platform {
class Variant;
}

namespace ostra {

class COstraSessionRoot;

class ISessionStatusWindows {
public:
    virtual ~ISessionStatusWindows() = default;
    // Makes the load window on first use and shows it; false when it cannot be made.
    virtual bool ShowDspLoad() = 0;
    // Shows or hides the status window; hiding one never made makes none and succeeds.
    virtual bool ShowStatus(bool show) = 0;
    virtual bool IsStatusVisible() const = 0;
    // A hardware property event: the status window's positions and mode follow it. The window
    // is made, not shown, when there is none yet.
    virtual void OnHardwarePropertyChanged(const std::string& /*object*/, std::int32_t /*property*/,
                                           const platform::Variant& /*value*/) {}
};

// Makes the status windows of a session; `visibilityChanged` is told whenever the status window
// is shown or hidden. Null: the program shows none.
using StatusWindowsMaker = std::function<std::unique_ptr<ISessionStatusWindows>(
    COstraSessionRoot& root, std::function<void()> visibilityChanged)>;

} // namespace ostra
