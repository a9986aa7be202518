// CLaserModifyDialog: "Laser Modify Control", the modeless window that retunes the acousto-optic
// modulator driver for another laser wavelength (see laser_modify_model.h): a typed wavelength
// inside the driver's range retunes it, the slider fine-tunes the frequency, "&Store" keeps the
// wavelength, checks the recording and refills its laser dialog's list. Every other way out
// gives the driver back what it had. It belongs to one laser dialog, which it holds weakly, and
// keeps its place ("LaserModifyDlg").
#pragma once

#include <automation/macro-host/dialogs/laser_modify_model.h>
#include <automation/macro-host/dialogs/ui/dialog_enrolment.h>
#include <automation/macro-host/dialogs/ui/kyr_modeless_dialog.h>

#include <QPointer>

#include <optional>

namespace kyr7vba {

class CLaserDialog;
class IDialogServices;

inline constexpr const char* kLaserModifyCaption = "Laser Modify Control";
inline constexpr const char* kLaserModifyPositionName = "LaserModifyDlg";
inline constexpr int kModifyWavelengthId = 1179;
inline constexpr int kModifyFrequencyId = 1180;
inline constexpr int kModifySliderId = 1039;
inline constexpr int kModifyStoreId = 1;
inline constexpr int kModifyCancelId = 2;

class CLaserModifyDialog : public CKyrModelessDialog {
public:
    CLaserModifyDialog(const IDialogServices& services, QWidget* owner, CLaserDialog* laserDialog);
    ~CLaserModifyDialog() override;

    const CLaserModifyModel* Model() const { return m_model ? &*m_model : nullptr; }

protected:
    bool OnInitDialog() override;
    void OnDestroy() override;

private:
    void ShowValues();
    void OnStore();

    const IDialogServices& m_services;
    CDialogEnrolment m_enrolment{*this, nullptr, kLaserModifyPositionName};
    QPointer<CLaserDialog> m_laserDialog;
    std::optional<CLaserModifyModel> m_model;
};

} // namespace kyr7vba
