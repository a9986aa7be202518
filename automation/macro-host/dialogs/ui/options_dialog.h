// COptionsDialog: "Options", opened from the macro host's menu: macro autostart, the logo switch
// and the display time of the self-closing message window, read from the host settings when it
// opens and written back on OK (Cancel changes nothing); "Access &Password..." changes the access
// password at once (see access_password_dialog.h).
#pragma once

#include <QDialog>

namespace kyr7vba {

class IDialogServices;

inline constexpr const char* kOptionsCaption = "Options";
inline constexpr int kOptionsAutoStartId = 1050;
inline constexpr int kOptionsDontShowLogoId = 1051;
inline constexpr int kOptionsDisplayTimeId = 1094;
inline constexpr int kOptionsOkId = 1;
inline constexpr int kOptionsCancelId = 2;
inline constexpr int kOptionsAccessPasswordId = 1052;
inline constexpr const char* kDisplayTimeRefusal =
    "The dialog display time must be a whole number.";

class COptionsDialog : public QDialog {
public:
    COptionsDialog(const IDialogServices& services, QWidget* owner);
    // IDOK after the settings were written; IDCANCEL, and nothing written, otherwise (also
    // without the host settings).
    int DoModal();

private:
    void OnOK();

    const IDialogServices& m_services;
};

} // namespace kyr7vba
