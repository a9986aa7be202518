// CMessageDialogHost: the host services the data server gives itself on its own windows when
// the program that loads it has none of its own: message boxes are the data server's message
// dialog, remaining operations, the channel colours and the program options its own dialogs,
// recording documents get their frame windows, and window handles are checked against this
// application's windows.
#pragma once

#include <data-server/core/ostra_export.h>
#include <data-server/module/data_server_app.h>

#include <memory>

class QWidget;

namespace ostra {

class OSTRA_EXPORT CMessageDialogHost final : public IDataServerHost {
public:
    // Makes the Settings dialog the sheet the options store shows.
    CMessageDialogHost();
    int ShowMessageDialog(std::string_view text, unsigned type, std::string_view caption) override;
    bool IsWindow(std::int32_t handle) const override;
    bool RunRemainingOperationsDialog(CSharedObjectThread& job) override;
    void EditChannelColors(CPredefinedChannelColorTable& colors) override;
    // Recording documents show their frames in the host program's window, else on their own.
    std::unique_ptr<IRecordingWindowManager> MakeRecordingWindowManager() override;
    // Correlation documents show their frames in the host program's window, else on their own.
    std::unique_ptr<IFcsWindowManager> MakeFcsWindowManager(CFcsDocument& document) override;
    // Database documents show in their database windows.
    std::unique_ptr<IDatabaseWindows> MakeDatabaseWindows() override;
    // The status windows read the hardware control program, the session's scan set-up and its
    // options.
    std::unique_ptr<ISessionStatusWindows>
    MakeStatusWindows(COstraSessionRoot& root, std::function<void()> visibilityChanged) override;
    // The save, import and export dialogs.
    void EquipSessionCommands(CSessionCommands& commands, COstraSessionRoot& root) override;
    bool AskRoutineModeMethod(RoutineModeMethodTexts& texts) override;
    // The region editor, parented to the host window.
    std::unique_ptr<IRoiEditorHost> MakeRoiEditor(COstraSessionRoot& root) override;
    std::unique_ptr<IFcsControlDialogs> MakeFcsControlDialogs() override;
    ~CMessageDialogHost() override;

private:
    // The print settings' context menu and editors, registered while the host lives.
    struct PrintEditors;
    std::unique_ptr<PrintEditors> m_printEditors;
};

// The owner for a box or dialog of the data server: the modal window that is up, else the host
// window when it is known and enabled, else none.
OSTRA_EXPORT QWidget* GetHostActivePopup();

} // namespace ostra
