// CAccessPasswordDialog: "Access Password", opened from the Options dialog: the current word and
// the new word twice. OK replaces the stored password when the current word is right and the two
// new ones agree; otherwise it says why and stays open. The words are typed hidden.
#pragma once

#include <QDialog>

namespace kyr7vba {

class IDialogServices;

inline constexpr const char* kAccessPasswordCaption = "Access Password";
inline constexpr int kCurrentPasswordId = 1001;
inline constexpr int kNewPasswordId = 1002;
inline constexpr int kRepeatedPasswordId = 1003;
inline constexpr int kAccessPasswordOkId = 1;
inline constexpr int kAccessPasswordCancelId = 2;

class CAccessPasswordDialog : public QDialog {
public:
    CAccessPasswordDialog(const IDialogServices& services, QWidget* owner);
    // IDOK once the password was replaced.
    int DoModal();

private:
    void OnOK();

    const IDialogServices& m_services;
};

} // namespace kyr7vba
