// The session's calculation dialogs as windows: a modal run, and a modeless window the session
// keeps in its list until the user or the session closes it.
#include <data-server/module/session_calculation_dialogs.h>

#include <data-server/image-operations/dialogs/ui/calculation_dialog_windows.h>
#include <data-server/module/session_commands.h>
#include <data-server/recording/recording_document.h>
#include <data-server/recording/ui/qt_recording_window_manager.h>

#include <QPointer>

namespace ostra {

namespace {

class CCalculationSessionDialog final : public ISessionDialog {
public:
    explicit CCalculationSessionDialog(CCalculationDialogWindow& window)
        : m_window(&window), m_dialog(&window.Dialog()) {}
    ~CCalculationSessionDialog() override { DestroyWindow(); }

    bool BringToTop() override {
        if (!m_window)
            return false;
        m_window->show();
        m_window->raise();
        m_window->activateWindow();
        return true;
    }
    // The window may be in one of its own handlers: it goes once they are done.
    void DestroyWindow() override {
        if (!m_window)
            return;
        CCalculationDialogWindow* window = m_window;
        m_window = nullptr;
        window->Shutdown();
        window->hide();
        window->deleteLater();
    }
    void UpdateDocumentLists() override {
        if (m_window)
            m_window->RefreshSources();
    }
    const CCalculationDialog* Calculation() const override { return m_dialog; }

private:
    QPointer<CCalculationDialogWindow> m_window;
    const CCalculationDialog* m_dialog;
};

std::vector<const void*> FrameWindowsOf(CRecordingDocument& document) {
    auto* windows = dynamic_cast<CRecordingWindowManager*>(&document.GetWindowManager());
    if (!windows || !windows->Frame())
        return {};
    return {static_cast<const QWidget*>(windows->Frame())};
}

} // namespace

void InstallSessionCalculationDialogs(CSessionCommands& commands) {
    commands.SetCalculationWindows(
        [](CCalculationDialog& dialog, CSessionCommands& session) {
            return MakeCalculationDialogWindow(dialog, false, activeDataServerWindow())
                ->RunModal(session);
        },
        [](std::unique_ptr<CCalculationDialog> dialog,
           CSessionCommands& session) -> std::unique_ptr<ISessionDialog> {
            CCalculationDialogWindow* window =
                MakeCalculationDialogWindow(*dialog, true, nullptr).release();
            window->Own(std::move(dialog));
            if (!window->OpenModeless(session)) {
                window->Shutdown();
                delete window;
                return nullptr;
            }
            return std::make_unique<CCalculationSessionDialog>(*window);
        },
        FrameWindowsOf);
}

} // namespace ostra
