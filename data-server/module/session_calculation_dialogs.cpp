// The session's calculation dialogs as windows: a modal run, and a modeless window the session
// keeps in its list until the user or the session closes it.
#include <data-server/module/session_calculation_dialogs.h>

#include <data-server/image-operations/dialogs/ui/calculation_dialog_windows.h>
#include <data-server/module/session_commands.h>
#include <data-server/module/session_window_dialog.h>
#include <data-server/recording/recording_document.h>
#include <data-server/recording/ui/qt_recording_window_manager.h>

namespace ostra {

namespace {

// Ties a modeless calculation window to the session's dialog list. RefreshSources runs only while
// window() still yields a window, so a list update after the window has gone does nothing.
class CCalculationSessionDialog final : public CWindowSessionDialog<CCalculationDialogWindow> {
public:
    explicit CCalculationSessionDialog(CCalculationDialogWindow& window)
        : CWindowSessionDialog(&window), m_dialog(&window.Dialog()) {}

    void UpdateDocumentLists() override {
        if (CCalculationDialogWindow* w = window())
            w->RefreshSources();
    }
    const CCalculationDialog* Calculation() const override { return m_dialog; }

private:
    const CCalculationDialog* m_dialog;
};

// Gives an empty list when the document's window manager is of another type or has no frame yet.
std::vector<const void*> FrameWindowsOf(CRecordingDocument& document) {
    auto* windows = dynamic_cast<CRecordingWindowManager*>(&document.GetWindowManager());
    if (!windows || !windows->Frame())
        return {};
    // The cast to QWidget comes before the conversion to void, because a base subobject can have
    // another address than the whole object; whoever compares these pointers must start from a
    // QWidget pointer too.
    return {static_cast<const QWidget*>(windows->Frame())};
}

} // namespace

void InstallSessionCalculationDialogs(CSessionCommands& commands) {
    commands.SetCalculationWindows(
        [](CCalculationDialog& dialog, CSessionCommands& session) {
            // The window lives just for this expression and goes once RunModal has returned; the
            // dialog stays the caller's.
            return MakeCalculationDialogWindow(dialog, false, activeDataServerWindow())
                ->RunModal(session);
        },
        [](std::unique_ptr<CCalculationDialog> dialog,
           CSessionCommands& session) -> std::unique_ptr<ISessionDialog> {
            // The window is built from the dialog before the dialog is moved into it, since the
            // pointer is null after the move.
            CCalculationDialogWindow* window =
                MakeCalculationDialogWindow(*dialog, true, nullptr).release();
            window->Own(std::move(dialog));
            if (!window->OpenModeless(session)) {
                // release() gave up the automatic owner, so a window that failed to open has to be
                // deleted here.
                window->Shutdown();
                delete window;
                return nullptr;
            }
            return std::make_unique<CCalculationSessionDialog>(*window);
        },
        FrameWindowsOf);
}

} // namespace ostra
