// CStageInitWarningDialog: the "Warning" before the reference run of the stage and focus
// drives. It names the drives that need it; "Continue" starts their reference run (the stage
// first) and a 100 ms timer watches it: IDOK once the requested drives report initialised,
// IDCANCEL when a drive stops without being initialised or the run cannot go on.
#pragma once

#include <data-server/correlation/dialogs/ui/fcs_warning_template.h>
#include <data-server/ui/extended_dialog.h>

#include <QFont>

class QTimer;

namespace ostra {

class CFcsMeasureParameters;

namespace StageInitIds {
inline constexpr int kTemplate = kFcsWarningTemplate;
inline constexpr unsigned kTitle = kFcsWarningTitle, kText = kFcsWarningText;
inline constexpr int kTimerMs = 100;
} // namespace StageInitIds

class CStageInitWarningDialog : public CExtendedDialog {
    Q_OBJECT
public:
    CStageInitWarningDialog(QWidget* parent, CFcsMeasureParameters* owner, bool stageNeeded,
                            bool focusNeeded);
    ~CStageInitWarningDialog() override;

    bool IsWatching() const;

    bool OnInitDialog() override;
    bool OnCommand(unsigned id, int notification, QWidget* control) override;

private:
    void startRun();
    void onTimer();

    CFcsMeasureParameters* m_owner;
    bool m_stageNeeded;
    bool m_focusNeeded;
    QTimer* m_timer = nullptr;
    QFont m_font;
};

} // namespace ostra
