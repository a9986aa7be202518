// The data server's own host services on its message dialog.
#include <data-server/module/message_dialog_host.h>

#include <data-server/session/predefined_channel_color_table.h>
#include <data-server/session/ui/channel_colors_dialog.h>
#include <data-server/ui/message_dialog.h>
#include <data-server/ui/pending_operations_dialog.h>
#include <data-server/ui/settings/settings_sheet.h>

#include <QApplication>
#include <QWidget>

#include <string>

namespace ostra {

QWidget* GetHostActivePopup() {
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->isEnabled())
        return modal;
    const std::int32_t handle = CDataServerApp::Instance().GetHostParentWindow();
    QWidget* host = handle != 0 ? QWidget::find(static_cast<WId>(handle)) : nullptr;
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

bool CMessageDialogHost::IsWindow(std::int32_t handle) const {
    return handle != 0 && QWidget::find(static_cast<WId>(handle)) != nullptr;
}

} // namespace ostra
