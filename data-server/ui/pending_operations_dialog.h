// CPendingOperationsDialog: "Remaining Operations...", shown when a document closes or a session
// ends while a job that asked for it still runs. It shows the job's message and progress until
// the job ends (it then closes by itself with OK) or the user presses Cancel; the caller stops
// the job afterwards in either case.
#pragma once

#include <data-server/ui/extended_dialog.h>

#include <QRgb>

class QTimer;

namespace ostra {

class CSharedObjectThread;

constexpr int kRemainingOperationsTemplate = 4082;
constexpr unsigned kRemainingOperationText = 1942;
constexpr unsigned kRemainingOperationProgress = 1943;
constexpr int kRemainingOperationsPollMs = 200;
constexpr QRgb kRemainingOperationsBarColour = qRgb(48, 48, 48);

class CPendingOperationsDialog : public CExtendedDialog {
    Q_OBJECT
public:
    CPendingOperationsDialog();
    ~CPendingOperationsDialog() override;

    // True at once, shown nothing, for no job or one that has ended; else runs the dialog for
    // it and returns true only when it ended with OK. The caller keeps the job alive meanwhile.
    // Without a person at the screen a preset answer for the dialog ends it at once.
    bool RunForOperation(CSharedObjectThread* operation);

    bool OnInitDialog() override;
    // Every 200 ms while it runs: closes the dialog once the job has ended, else redraws the
    // progress.
    void OnTimer();

private:
    // The job's message, and the timer started.
    void showOperation();

    CSharedObjectThread* m_operation = nullptr; // not owned; set for one run
    QTimer* m_timer = nullptr;
};

} // namespace ostra
