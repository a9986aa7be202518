// The server's self-closing message window and the program's boxes.
#include <automation/macro-host/dialogs/ui/qt_server_ui.h>

#include <automation/macro-host/dialogs/dialog_services.h>
#include <automation/macro-host/dialogs/ui/guarded_handler.h>
#include <automation/macro-host/dialogs/ui/info_dialog.h>
#include <automation/macro-host/dialogs/ui/qt_server_dialogs.h>
#include <automation/macro-host/dialogs/ui/ratio_dialog.h>
#include <automation/macro-host/kyr7vba_app.h>

#include <platform/base/answers.h>

namespace kyr7vba {

// Runs its own two windows on what the dialog services hold at the moment of the call. Without an
// application the timed window gets null tools, and the ratio dialog gets no owner and refuses in
// its OnInitDialog, so the macro sees a cancel.
CQtServerUi::CQtServerUi(IServerUi& boxes, const IDialogServices& services, platform::Clock& clock)
    : m_boxes(boxes), m_services(services), m_clock(clock) {}

void CQtServerUi::ShowTimedWindow(const std::string& text, std::int32_t seconds,
                                  std::string_view positionName) {
    const CTools* tools =
        m_services.Application() != nullptr ? m_services.Application()->Tools() : nullptr;
    (void)ShowInfoDialog(text, seconds, std::string(positionName), tools, m_clock);
}

int CQtServerUi::RatioDialog(const platform::ComPtr<platform::IDispatch>& track,
                             const platform::ComPtr<platform::IDispatch>& dataChannel) {
    // Preset to Cancel because a throw inside the guarded call leaves this value untouched, and
    // what RunGuarded returns is dropped.
    int result = platform::IDCANCEL;
    CKyr7VbaApp* application = m_services.Application();
    QWidget* owner = application != nullptr ? WindowOfHandle(application->HostWindow()) : nullptr;
    (void)RunGuarded(owner, [&] {
        CRatioDialog ratio(m_services, owner, track, dataChannel);
        // Folds every answer other than IDOK into IDCANCEL, so callers have two values to handle.
        result = ratio.DoModal() == platform::IDOK ? platform::IDOK : platform::IDCANCEL;
    });
    return result;
}

} // namespace kyr7vba
