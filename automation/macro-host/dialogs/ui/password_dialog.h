// CPasswordDialog: "Enter Password", the lock in front of the maintenance windows. OK compares the
// typed word with the access password (letters in any case); a wrong word shows the error box and
// keeps the dialog open as it is; "Don't ask for Password again" counts only with an accepted
// word. The word is typed hidden and never logged. The dialog listens to the queued system events
// while it exists (it reacts to none) and keeps its place ("Password").
#pragma once

#include <automation/macro-host/dialogs/ui/dialog_enrolment.h>
#include <automation/macro-host/dialogs/ui/kyr_modal_dialog.h>
#include <automation/object-model/events/system_event_listener.h>

namespace kyr7vba {

class IDialogServices;

inline constexpr const char* kPasswordCaption = "Enter Password";
inline constexpr const char* kPasswordPositionName = "Password";
inline constexpr const char* kIncorrectPasswordText = "\n\rIncorrect Password!\n\r";
inline constexpr int kPasswordEditId = 1195;
inline constexpr int kPasswordDontAskId = 1322;
inline constexpr int kPasswordOkId = 1319;
inline constexpr int kPasswordCancelId = 1320;

class CPasswordDialog : public CKyrModalDialog, public CSystemEventListener {
public:
    CPasswordDialog(const IDialogServices& services, QWidget* owner);
    ~CPasswordDialog() override;

    // The result of the last comparison (FALSE before any).
    bool Accepted() const { return m_accepted; }
    bool DontAskAgain() const { return m_dontAskAgain; }
    // Ticked, and the typed word accepted.
    bool DontAskAgainAccepted() const { return m_dontAskAgain && m_accepted; }

protected:
    bool OnInitDialog() override;
    void OnDestroy() override;

private:
    void OnOK();

    const IDialogServices& m_services;
    bool m_dontAskAgain = false;
    bool m_accepted = false;
    CDialogEnrolment m_enrolment{*this, this, kPasswordPositionName};
};

} // namespace kyr7vba
