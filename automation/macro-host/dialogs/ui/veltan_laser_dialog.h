// CVeltanLaserDialog: the laser list of a system with the Veltan laser module: one line per laser
// with its lines and maximum power, filled when the window opens, the first marked. It keeps its
// place ("LaserDlgVeltan").
#pragma once

#include <automation/macro-host/dialogs/ui/dialog_enrolment.h>
#include <automation/macro-host/dialogs/ui/kyr_modeless_dialog.h>

namespace kyr7vba {

class IDialogServices;

inline constexpr const char* kVeltanLaserPositionName = "LaserDlgVeltan";
inline constexpr int kVeltanLaserListId = 1239;
inline constexpr int kVeltanLaserCloseId = 1;

class CVeltanLaserDialog : public CKyrModelessDialog {
public:
    CVeltanLaserDialog(const IDialogServices& services, QWidget* owner);
    ~CVeltanLaserDialog() override;

protected:
    bool OnInitDialog() override;
    void OnDestroy() override;

private:
    const IDialogServices& m_services;
    CDialogEnrolment m_enrolment{*this, nullptr, kVeltanLaserPositionName};
};

} // namespace kyr7vba
