// CQtServerDialogs: the server's instrument dialogs as windows, as the program installs them
// (CKyr7VbaServerHost::dialogs). Each call is a boundary: what a dialog throws is shown as an
// error and the call answers as cancelled (a modeless dialog as not made).
#pragma once

#include <automation/object-model/common/server_dialogs.h>

class QWidget;

namespace kyr7vba {

class IDialogServices;

// The user interface's main window of that handle (0: none); null when there is none.
QWidget* WindowOfHandle(std::int32_t handle);

class CQtServerDialogs : public IServerDialogs {
public:
    // The services must outlive this object.
    explicit CQtServerDialogs(const IDialogServices& services) : m_services(services) {}

    std::shared_ptr<IModelessDialog> CreateLaserDialog(LaserDialogKind kind,
                                                       std::int32_t parentWindow,
                                                       std::function<void()> gone) override;
    std::shared_ptr<IModelessDialog> CreateStageDialog(std::int32_t parentWindow,
                                                       std::function<void()> gone) override;
    PasswordDialogResult RunPasswordDialog(std::int32_t parentWindow) override;
    bool RunScannerCalibrationDialog(std::int32_t parentWindow) override;
    ChannelColorResult RunChannelColorDialog(std::int32_t parentWindow, std::int32_t left,
                                             std::int32_t top) override;
    void RunConfigurationsDialog(std::int32_t parentWindow,
                                 platform::ComPtr<platform::IDispatch> track) override;

private:
    const IDialogServices& m_services;
};

} // namespace kyr7vba
