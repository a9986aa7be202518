// The remaining-operations dialog.
#include <data-server/ui/pending_operations_dialog.h>

#include <data-server/ui/ui_texts.h>

#include <data-server/core/worker_thread.h>

#include <platform/ui/control_id.h>
#include <platform/ui/dialog_template.h>
#include <platform/ui/noninteractive.h>

#include <QTimer>

#include <string>

namespace ostra {
namespace {

// Besides being the title, this text is passed to the preset-answer lookup and the dialog log, so
// changing it affects both.
constexpr const char* kCaption = "Remaining Operations...";

void registerRemainingOperationsTemplate() {
    using namespace platform;
    static bool done = false;
    if (done)
        return;
    done = true;
    DialogTemplate t;
    t.cx = 299;
    t.cy = 47;
    t.title = kCaption;
    const std::uint32_t visible = WS_CHILD | WS_VISIBLE;
    // Only marks where the progress bar goes.
    const std::uint32_t hidden = WS_CHILD | WS_DISABLED | BS_OWNERDRAW;
    t.items = {
        {kStaticClass, "", int(kBackgroundPanelIds[0]), 0, 0, 299, 47, WS_CHILD, 0, {}},
        {kStaticClass, "FileName", int(kRemainingOperationText), 7, 7, 230, 10, visible, 0, {}},
        {kButtonClass, "Cancel", int(kIdCancel), 242, 7, 50, 14, visible | WS_TABSTOP, 0, {}},
        {kButtonClass, "", int(kRemainingOperationProgress), 7, 24, 230, 14, hidden, 0, {}},
    };
    registerDialogTemplate(kRemainingOperationsTemplate, t);
}

} // namespace

// The comma expression registers the template before the base constructor receives its id; the
// constructor body would run after that.
CPendingOperationsDialog::CPendingOperationsDialog()
    : CExtendedDialog((registerRemainingOperationsTemplate(), kRemainingOperationsTemplate),
                      nullptr) {}

CPendingOperationsDialog::~CPendingOperationsDialog() {
    if (m_timer)
        m_timer->stop();
}

bool CPendingOperationsDialog::RunForOperation(CSharedObjectThread* operation) {
    // True means the job has ended, false that the wait was cancelled. Without a running job no
    // dialog opens.
    if (!operation || operation->IsFinished())
        return true;
    m_operation = operation;
    const bool nobodyThere = platform::isNonInteractive();
    const std::string message = LoadUiText(operation->m_messageId.load());
    if (nobodyThere) {
        // Nobody can press Cancel: a preset answer stands for it; without one the dialog runs
        // and closes when the job ends.
        if (const auto preset = platform::takePresetAnswer(kCaption, message)) {
            platform::logDialog({"dialog", kCaption, message, *preset, {}});
            m_operation = nullptr;
            return *preset == int(kIdOk);
        }
    }
    if (m_timer) // run before: the initialisation does not come again
        showOperation();
    // Blocks until the dialog ends. The operation is held by plain pointer, so it must stay alive
    // until this call returns.
    const int result = DoModal();
    // Cancel can close the dialog without passing through OnTimer, so the timer may still be
    // running here.
    if (m_timer)
        m_timer->stop();
    m_operation = nullptr;
    if (nobodyThere)
        platform::logDialog({"dialog", kCaption, message, result, {}});
    return result == int(kIdOk);
}

bool CPendingOperationsDialog::OnInitDialog() {
    CExtendedDialog::OnInitDialog();
    // The timer must exist before showOperation() starts it. It also tells RunForOperation that
    // initialisation has already happened.
    m_timer = new QTimer(this);
    m_timer->setInterval(kRemainingOperationsPollMs);
    connect(m_timer, &QTimer::timeout, this, &CPendingOperationsDialog::OnTimer);
    showOperation();
    return true;
}

void CPendingOperationsDialog::showOperation() {
    // The blank replaces the template's "FileName" or the previous job's text, and stays if the
    // message is empty.
    SetItemText(kRemainingOperationText, " ");
    if (m_operation) {
        const std::string message = LoadUiText(m_operation->m_messageId.load());
        if (!message.empty())
            SetItemText(kRemainingOperationText, message.c_str());
    }
    m_timer->start();
}

void CPendingOperationsDialog::OnTimer() {
    // A tick without an operation closes the dialog as cancelled, never as finished.
    if (!m_operation) {
        EndDialog(int(kIdCancel));
        return;
    }
    if (m_operation->IsFinished()) {
        // Stopped before EndDialog so that no later tick can end the dialog a second time.
        m_timer->stop();
        EndDialog(int(kIdOk));
        return;
    }
    DrawProgressBar(kRemainingOperationProgress, QColor(kRemainingOperationsBarColour),
                    m_operation->GetProgress());
}

} // namespace ostra
