// InfoPHA: "Requirements for Adjustment", the prerequisites of the automatic pinhole adjustment
// that a person confirms with OK or declines with Cancel. Wait is true while the form waits for
// its answer and Abort unless OK was pressed; Destroy (the panel's loss of focus, the host's
// unload) closes it unanswered, which its caller takes as Cancel.
#pragma once

#include <platform/ui/pack_controls.h>

#include <QDialog>

#include <string>

class QLabel;

namespace kyr710 {

// The 18 lines of the form's text.
std::string PrerequisitesText();

class InfoPHA final : public QDialog { // NOLINT(readability-identifier-naming)
    Q_OBJECT
public:
    explicit InfoPHA(QWidget* parent);

    void Destroy();
    bool Destroyed() const { return m_destroyed; }

    bool Wait = true;  // NOLINT(readability-identifier-naming)
    bool Abort = true; // NOLINT(readability-identifier-naming)
    QLabel* Txt;
    platform::PackButton* OkBtn;
    platform::PackButton* CancelBtn;

private:
    bool m_destroyed = false;
};

} // namespace kyr710
