// The server's instrument dialogs as the entry points open them: the program implements this
// interface with its windows, tests with doubles. Every dialog is owned by `parentWindow` (the
// user interface's main window, 0 for none).
#pragma once

#include <platform/automation/dispatch.h>
#include <platform/automation/unknown.h>

#include <cstdint>
#include <functional>
#include <memory>

namespace kyr7vba {

// A modeless dialog that stays open until it is destroyed or closes itself.
class IModelessDialog {
public:
    virtual ~IModelessDialog() = default;
    virtual bool IsVisible() const = 0;
    // Enables and shows the window and brings it to the top.
    virtual void ShowOnTop() = 0;
    virtual void Destroy() = 0;
};

enum class LaserDialogKind { Full, Compact };

struct PasswordDialogResult {
    bool endedWithOk = false;
    bool passwordAccepted = false;
    bool dontAskAgain = false;
};

struct ChannelColorResult {
    bool endedWithOk = false;
    std::int32_t color = 0; // what the dialog held when it closed
};

class IServerDialogs {
public:
    virtual ~IServerDialogs() = default;
    // `gone` runs when the dialog's window has been destroyed, by the user or by Destroy().
    virtual std::shared_ptr<IModelessDialog> CreateLaserDialog(LaserDialogKind kind,
                                                               std::int32_t parentWindow,
                                                               std::function<void()> gone) = 0;
    virtual std::shared_ptr<IModelessDialog> CreateStageDialog(std::int32_t parentWindow,
                                                               std::function<void()> gone) = 0;
    // The modal dialogs; each returns when it has closed.
    virtual PasswordDialogResult RunPasswordDialog(std::int32_t parentWindow) = 0;
    virtual bool RunScannerCalibrationDialog(std::int32_t parentWindow) = 0;
    // Opens with its top-left corner at (left, top), moved back onto the screen where needed.
    virtual ChannelColorResult RunChannelColorDialog(std::int32_t parentWindow, std::int32_t left,
                                                     std::int32_t top) = 0;
    // Track configurations of `track`, or recording configurations when it is null.
    virtual void RunConfigurationsDialog(std::int32_t parentWindow,
                                         platform::ComPtr<platform::IDispatch> track) = 0;
};

} // namespace kyr7vba
