// The data server's own host services on its message dialog.
#include <data-server/module/message_dialog_host.h>

#include <data-server/module/session_recording_set.h>
#include <data-server/recording/recording_document.h>
#include <data-server/recording/ui/qt_recording_window_manager.h>
#include <data-server/recording/ui/session_window_host.h>
#include <data-server/session/predefined_channel_color_table.h>
#include <data-server/session/ui/channel_colors_dialog.h>
#include <data-server/ui/message_dialog.h>
#include <data-server/ui/pending_operations_dialog.h>
#include <data-server/ui/settings/settings_sheet.h>

#include <QApplication>
#include <QWidget>

#include <algorithm>
#include <string>

namespace ostra {

namespace {

QWidget* HostParentWindow() {
    const std::int32_t handle = CDataServerApp::Instance().GetHostParentWindow();
    return handle != 0 ? QWidget::find(static_cast<WId>(handle)) : nullptr;
}

bool OthersInSameSession(const CRecordingDocument& document) {
    const auto* set = dynamic_cast<const CSessionRecordingSet*>(document.GetSession());
    if (!set)
        return false;
    const auto documents = set->GetDocuments();
    return std::any_of(documents.begin(), documents.end(),
                       [&](const CRecordingDocument* other) { return other != &document; });
}

// Stateless and never destroyed: a client may keep a document, and with it its window manager,
// past the end of every session and of this host.
IRecordingWindowHost& SessionWindowHost() {
    static auto* host = new CSessionWindowHost(HostParentWindow, OthersInSameSession);
    return *host;
}

} // namespace

QWidget* GetHostActivePopup() {
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->isEnabled())
        return modal;
    QWidget* host = HostParentWindow();
    return host && host->isEnabled() ? host : nullptr;
}

CMessageDialogHost::CMessageDialogHost() {
    RegisterSettingsSheet();
}

int CMessageDialogHost::ShowMessageDialog(std::string_view text, unsigned type) {
    CMessageDialog dialog(GetHostActivePopup());
    const int result = dialog.ShowMessage(std::string(text).c_str(), type);
    return result > 0 ? result : 0;
}

bool CMessageDialogHost::RunRemainingOperationsDialog(CSharedObjectThread& job) {
    CPendingOperationsDialog dialog;
    return dialog.RunForOperation(&job);
}

void CMessageDialogHost::EditChannelColors(CPredefinedChannelColorTable& colors) {
    CChannelColorsDialog dialog(colors, GetHostActivePopup());
    dialog.DoModal();
}

std::unique_ptr<IRecordingWindowManager> CMessageDialogHost::MakeRecordingWindowManager() {
    return std::make_unique<CRecordingWindowManager>(SessionWindowHost());
}

bool CMessageDialogHost::IsWindow(std::int32_t handle) const {
    return handle != 0 && QWidget::find(static_cast<WId>(handle)) != nullptr;
}

} // namespace ostra
