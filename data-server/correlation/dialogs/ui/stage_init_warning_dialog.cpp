// The stage-and-focus warning.
#include <data-server/correlation/dialogs/ui/stage_init_warning_dialog.h>

#include <data-server/core/error_report.h>
#include <data-server/core/string_table.h>
#include <data-server/correlation/dialogs/ui/fcs_warning_template.h>
#include <data-server/correlation/model/fcs_measure_parameters.h>

#include <platform/ui/control_id.h>

#include <QTimer>

namespace ostra {

namespace {

// Warns that the stage, the focus or both need initialising, then starts the run and follows it to
// its end. OnInitDialog picks the texts from the two flags, "Continue" leads to startRun, and from
// then on onTimer polls the owner and closes the dialog with the result. When both drives are
// needed, onTimer starts the focus after the stage and clears m_stageNeeded, so this flag also
// tells which drive is being waited for.
constexpr int kStageInitWarningDialogFontHeight = 14;

} // namespace

CStageInitWarningDialog::CStageInitWarningDialog(QWidget* parent, CFcsMeasureParameters* owner,
                                                 bool stageNeeded, bool focusNeeded)
    : CExtendedDialog((RegisterFcsWarningTemplate(), StageInitIds::kTemplate), parent),
      m_owner(owner), m_stageNeeded(stageNeeded), m_focusNeeded(focusNeeded),
      m_font("MS Sans Serif") {
    m_font.setPixelSize(kStageInitWarningDialogFontHeight);
}

CStageInitWarningDialog::~CStageInitWarningDialog() {
    if (m_timer)
        m_timer->stop();
}

bool CStageInitWarningDialog::IsWatching() const {
    return m_timer && m_timer->isActive();
}

bool CStageInitWarningDialog::OnInitDialog() {
    CExtendedDialog::OnInitDialog();
    std::uint32_t title = 0;
    std::uint32_t text = 0;
    if (m_stageNeeded && m_focusNeeded) {
        title = StringId::kFcsStageAndFocusNeedInitialization;
        text = StringId::kFcsStageAndFocusInitializationWarning;
    } else if (m_stageNeeded) {
        title = StringId::kFcsStageNeedsInitialization;
        text = StringId::kFcsStageInitializationWarning;
    } else if (m_focusNeeded) {
        title = StringId::kFcsFocusNeedsInitialization;
        text = StringId::kFcsFocusInitializationWarning;
    } else {
        // With neither drive needed there is nothing to ask, and the dialog ends as cancelled.
        EndDialog(int(kIdCancel));
        return true;
    }
    QWidget* titleItem = platform::findControl(this, int(StageInitIds::kTitle));
    QWidget* textItem = platform::findControl(this, int(StageInitIds::kText));
    if (!titleItem || !textItem || !SetItemText(StageInitIds::kTitle, FindResourceText(title)) ||
        !SetItemText(StageInitIds::kText, FindResourceText(text))) {
        (void)ReportLowMemory();
        EndDialog(int(kIdCancel));
        return true;
    }
    titleItem->setFont(m_font);
    textItem->setFont(m_font);
    return true;
}

bool CStageInitWarningDialog::OnCommand(unsigned id, int notification, QWidget* control) {
    // "Continue" is not passed to the base class: it only starts the run, and the closing result
    // comes later from onTimer.
    if (id == kIdOk) {
        startRun();
        return true;
    }
    return CExtendedDialog::OnCommand(id, notification, control);
}

void CStageInitWarningDialog::startRun() {
    // The IsWatching test keeps a second press from starting another run while one is being
    // watched.
    if (!m_owner || IsWatching())
        return;
    // A run that cannot start leaves the warning open for another try.
    if (m_stageNeeded) {
        if (m_owner->StartInitializeStage() == 0) {
            (void)ReportInternalError(ErrorCode::kBoxOk |
                                      StringId::kFcsCannotStartStageInitialization);
            return;
        }
    } else if (m_focusNeeded && m_owner->StartInitializeFocus() == 0) {
        (void)ReportInternalError(ErrorCode::kBoxOk | StringId::kFcsCannotStartFocusInitialization);
        return;
    }
    // Made once and owned by the dialog as its parent; later starts reuse it, so onTimer is
    // connected a single time.
    if (!m_timer) {
        m_timer = new QTimer(this);
        m_timer->setInterval(StageInitIds::kTimerMs);
        connect(m_timer, &QTimer::timeout, this, &CStageInitWarningDialog::onTimer);
    }
    m_timer->start();
    if (!m_timer->isActive()) {
        EndDialog(int(kIdCancel));
        return;
    }
    (void)EnableItem(kIdOk, false);
}

void CStageInitWarningDialog::onTimer() {
    // Stops the timer before closing, so no further tick can end the dialog a second time.
    const auto end = [this](int result) {
        m_timer->stop();
        EndDialog(result);
    };
    if (!m_owner)
        return end(int(kIdCancel));
    // Flags are read only once the drives are idle; during the run "not initialised" would be
    // taken for a failure.
    if (m_owner->IsStageOrFocusBusy() != 0)
        return;
    if (m_stageNeeded) {
        if (m_owner->IsStageInitialized() == 0)
            return end(int(kIdCancel));
        if (!m_focusNeeded)
            return end(int(kIdOk));
        // The stage is done: now the focus runs.
        if (m_owner->StartInitializeFocus() == 0) {
            (void)ReportInternalError(ErrorCode::kBoxOk |
                                      StringId::kFcsCannotStartFocusInitialization);
            return end(int(kIdCancel));
        }
        // From the next tick on, the check below decides. With both drives needed, the idle stage
        // leads here, and the dialog closes only when the focus is idle too.
        m_stageNeeded = false;
        return;
    }
    end(!m_focusNeeded || m_owner->IsFocusInitialized() != 0 ? int(kIdOk) : int(kIdCancel));
}

} // namespace ostra
