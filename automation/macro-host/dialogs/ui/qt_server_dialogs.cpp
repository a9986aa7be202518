// The server's instrument dialogs opened as windows.
#include <automation/macro-host/dialogs/ui/qt_server_dialogs.h>

#include <automation/macro-host/dialogs/ui/channel_color_popup_dialog.h>
#include <automation/macro-host/dialogs/ui/configurations_dialog.h>
#include <automation/macro-host/dialogs/ui/guarded_handler.h>
#include <automation/macro-host/dialogs/ui/laser_dialog.h>
#include <automation/macro-host/dialogs/ui/modeless_handle.h>
#include <automation/macro-host/dialogs/ui/password_dialog.h>
#include <automation/macro-host/dialogs/ui/scanner_calibration_dialog.h>
#include <automation/macro-host/dialogs/ui/stage_focus_dialog.h>
#include <automation/macro-host/dialogs/ui/veltan_laser_dialog.h>

#include <platform/base/answers.h>

#include <QWidget>

namespace kyr7vba {

QWidget* WindowOfHandle(std::int32_t handle) {
    if (handle == 0)
        return nullptr;
    return QWidget::find(static_cast<WId>(static_cast<std::uint32_t>(handle)));
}

std::shared_ptr<IModelessDialog> CQtServerDialogs::CreateLaserDialog(LaserDialogKind kind,
                                                                     std::int32_t parentWindow,
                                                                     std::function<void()> gone) {
    std::shared_ptr<IModelessDialog> handle;
    QWidget* owner = WindowOfHandle(parentWindow);
    (void)RunGuarded(owner, [&] {
        CKyrModelessDialog* dialog = nullptr;
        switch (kind) {
        case LaserDialogKind::Full:
            dialog = new CLaserDialog(m_services, owner);
            break;
        case LaserDialogKind::Compact:
            dialog = new CVeltanLaserDialog(m_services, owner);
            break;
        }
        if (dialog->Create())
            handle = std::make_shared<CModelessHandle>(*dialog, std::move(gone));
    });
    return handle;
}

std::shared_ptr<IModelessDialog> CQtServerDialogs::CreateStageDialog(std::int32_t parentWindow,
                                                                     std::function<void()> gone) {
    std::shared_ptr<IModelessDialog> handle;
    QWidget* owner = WindowOfHandle(parentWindow);
    (void)RunGuarded(owner, [&] {
        auto* dialog = new CStageFocusDialog(m_services, owner);
        if (dialog->Create())
            handle = std::make_shared<CModelessHandle>(*dialog, std::move(gone));
    });
    return handle;
}

PasswordDialogResult CQtServerDialogs::RunPasswordDialog(std::int32_t parentWindow) {
    PasswordDialogResult result;
    QWidget* owner = WindowOfHandle(parentWindow);
    (void)RunGuarded(owner, [&] {
        CPasswordDialog password(m_services, owner);
        result.endedWithOk = password.DoModal() == platform::IDOK;
        result.passwordAccepted = password.Accepted();
        result.dontAskAgain = password.DontAskAgain();
    });
    return result;
}

bool CQtServerDialogs::RunScannerCalibrationDialog(std::int32_t parentWindow) {
    bool ok = false;
    QWidget* owner = WindowOfHandle(parentWindow);
    (void)RunGuarded(owner, [&] {
        CScannerCalibrationDialog calibration(m_services, owner);
        ok = calibration.DoModal() == platform::IDOK;
    });
    return ok;
}

ChannelColorResult CQtServerDialogs::RunChannelColorDialog(std::int32_t parentWindow,
                                                           std::int32_t left, std::int32_t top) {
    ChannelColorResult result;
    QWidget* owner = WindowOfHandle(parentWindow);
    (void)RunGuarded(owner, [&] {
        CChannelColorPopupDialog palette(m_services, owner);
        palette.SetPosition(left, top);
        result.endedWithOk = palette.DoModal() == platform::IDOK;
        result.color = palette.ChosenColor();
    });
    return result;
}

void CQtServerDialogs::RunConfigurationsDialog(std::int32_t parentWindow,
                                               platform::ComPtr<platform::IDispatch> track) {
    QWidget* owner = WindowOfHandle(parentWindow);
    (void)RunGuarded(owner, [&] {
        CConfigurationsDialog configurations(m_services, owner, std::move(track));
        (void)configurations.DoModal();
    });
}

} // namespace kyr7vba
