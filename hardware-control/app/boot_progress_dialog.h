// The modeless boot progress window: a bar, the label "Initialize:" and the current step.
#pragma once

#include <hardware-control/core/hardware_dialogs.h>

#include <QDialog>

class QLabel;
class QProgressBar;

namespace mavik {

// Keeps the range it was opened with; every step shows its text and advances the bar by one.
// The window repaints at each step, because the boot runs on the user-interface thread and
// the event loop does not get a turn until it ends.
class CBootProgressDialog : public QDialog, public IBootProgress {
    Q_OBJECT
public:
    CBootProgressDialog(std::string_view caption, int steps, QWidget* parent = nullptr);

    void Step(std::string_view text) override;

    int position() const;
    int maximum() const;
    QString stepText() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QProgressBar* m_bar;
    QLabel* m_text;
};

} // namespace mavik
