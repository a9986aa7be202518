// The "Copying..." dialog.
#include <data-server/files/transfer/ui/file_copy_dialog.h>

#include <data-server/core/error_report.h>
#include <data-server/files/transfer/file_copy_job.h>
#include <data-server/files/transfer/transfer_errors.h>

#include <platform/ui/control_id.h>
#include <platform/ui/dialog_template.h>
#include <platform/ui/noninteractive.h>

#include <QTimer>

#include <optional>

namespace ostra {
namespace {

constexpr const char* kCaption = "Copying...";
// How long Cancel waits for the copy to stop.
constexpr std::int64_t kStopWaitMs = 5000;

void registerFileCopyTemplate() {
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
        {kStaticClass, "", int(kFileCopyText), 7, 7, 230, 10, visible, 0, {}},
        {kButtonClass, "&Cancel", int(kIdCancel), 242, 7, 50, 14, visible | WS_TABSTOP, 0, {}},
        {kButtonClass, "", int(kFileCopyProgress), 7, 24, 230, 14, hidden, 0, {}},
    };
    registerDialogTemplate(kFileCopyTemplate, t);
}

} // namespace

CFileCopyDialog::CFileCopyDialog(QWidget* owner)
    : CExtendedDialog((registerFileCopyTemplate(), kFileCopyTemplate), owner) {}

CFileCopyDialog::~CFileCopyDialog() {
    if (m_timer)
        m_timer->stop();
}

bool CFileCopyDialog::CopyFile(const char* source, const char* destination, const char* text) {
    if (source == nullptr || destination == nullptr)
        return false;
    return RunCopy(new CFileCopyJob(source, destination), text);
}

bool CFileCopyDialog::RunCopy(CFileCopyJob* job, const char* text) {
    if (!job->Start()) {
        ReportError(TransferError::kCannotStartFileCopyThread);
        job->Release();
        return false;
    }
    m_job = job;
    m_text = text != nullptr ? text : "";
    const int ended = platform::isNonInteractive() ? RunWithoutPerson() : DoModal();
    if (m_timer)
        m_timer->stop();
    // Whatever ended the dialog, the copy has ended or is stopped now: nothing runs on.
    const std::uint32_t exitCode = job->Stop(kStopWaitMs);
    const bool copied = ended == int(kIdOk) && job->IsFinished() && job->GetResult() == 1;
    (void)exitCode;
    m_job = nullptr;
    job->Release();
    return copied;
}

int CFileCopyDialog::RunWithoutPerson() {
    // Nobody can press Cancel: a preset Cancel stands for it; otherwise the copy runs to its end
    // as it would under the eyes of a person who lets it.
    const std::optional<int> preset = platform::takePresetAnswer(kCaption, m_text);
    const int ended =
        preset == int(kIdCancel) || m_job->WaitForEnd() != 1 ? int(kIdCancel) : int(kIdOk);
    platform::logDialog({"dialog", kCaption, m_text, ended, {}});
    return ended;
}

bool CFileCopyDialog::OnInitDialog() {
    CExtendedDialog::OnInitDialog();
    SetItemText(kFileCopyText, m_text.c_str());
    if (!m_timer) {
        m_timer = new QTimer(this);
        m_timer->setInterval(kFileCopyPollMs);
        connect(m_timer, &QTimer::timeout, this, &CFileCopyDialog::OnTimer);
    }
    m_timer->start();
    return true;
}

bool CFileCopyDialog::OnCommand(unsigned id, int notification, QWidget* control) {
    if (id == kIdCancel && m_job != nullptr) {
        m_timer->stop();
        // The job removes its partial file when it sees the stop.
        (void)m_job->Stop(kStopWaitMs);
        EndDialog(int(kIdCancel));
        return true;
    }
    return CExtendedDialog::OnCommand(id, notification, control);
}

void CFileCopyDialog::OnTimer() {
    if (m_job == nullptr) {
        EndDialog(int(kIdCancel));
        return;
    }
    if (m_job->IsFinished()) {
        m_timer->stop();
        EndDialog(m_job->GetResult() == 1 ? int(kIdOk) : int(kIdCancel));
        return;
    }
    DrawProgressBar(kFileCopyProgress, QColor(kFileCopyBarColour), m_job->GetProgress());
}

} // namespace ostra
