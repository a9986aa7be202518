// CBootDialog: "Boot the hardware or work in dummy mode", opened from the macro host's boot
// commands. "&Boot Hardware" logs in on the real instrument, "Boot &Dummy" on the offline one,
// each through the root object's Login, and ends with IDOK; "&Cancel" ends with IDCANCEL without
// logging in. The login shows its own errors. The dialog keeps its place ("BootDlg").
#pragma once

#include <QDialog>

namespace kyr7vba {

class IDialogServices;

inline constexpr const char* kBootCaption = "Boot the hardware or work in dummy mode";
inline constexpr const char* kBootPositionName = "BootDlg";
inline constexpr int kBootHardwareId = 1027;
inline constexpr int kBootDummyId = 1028;
inline constexpr int kBootCancelId = 2;

class CBootDialog : public QDialog {
public:
    CBootDialog(const IDialogServices& services, QWidget* owner);
    int DoModal();

private:
    void Boot(bool dummy);

    const IDialogServices& m_services;
};

} // namespace kyr7vba
