// CFileCopyDialog: "Copying...", the dialog that shows the copy of one image file between image
// databases with its text and progress, and lets the user cancel it. The copy runs on a copy
// job; the dialog polls it, closes with OK once the copy is complete, and on Cancel stops the
// job (which then removes what it wrote) before it closes.
#pragma once

#include <data-server/ui/extended_dialog.h>

#include <QRgb>

class QTimer;

namespace ostra {

class CFileCopyJob;

constexpr int kFileCopyTemplate = 4081;
constexpr unsigned kFileCopyText = 1942;
constexpr unsigned kFileCopyProgress = 1943;
constexpr int kFileCopyPollMs = 100;
constexpr QRgb kFileCopyBarColour = qRgb(48, 48, 48);

class CFileCopyDialog : public CExtendedDialog {
    Q_OBJECT
public:
    explicit CFileCopyDialog(QWidget* owner = nullptr);
    ~CFileCopyDialog() override;

    // Copies `source` to `destination` showing `text` (none when null); true when the copy is
    // complete. False without source or destination, and (reported) when no copy thread can be
    // started.
    bool CopyFile(const char* source, const char* destination, const char* text);
    // The same with the job given (tests give one whose behaviour they control); the dialog
    // takes over the caller's reference.
    bool RunCopy(CFileCopyJob* job, const char* text);

    bool OnInitDialog() override;
    bool OnCommand(unsigned id, int notification, QWidget* control) override;
    // While the dialog runs: ends it once the copy has ended, else redraws the progress.
    void OnTimer();

private:
    // The run when nobody is at the screen: the dialog's answer, logged like a shown dialog's.
    int RunWithoutPerson();

    CFileCopyJob* m_job = nullptr; // one reference while a copy runs
    std::string m_text;
    QTimer* m_timer = nullptr;
};

} // namespace ostra
