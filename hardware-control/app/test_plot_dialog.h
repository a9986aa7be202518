// The "Spectra" test window (CSpectraDlg): a frame with a diagonal line and a Close button
// that hides it.
#pragma once

#include <QDialog>

namespace platform {
class PackFrame;
}

namespace mavik {

class CSpectraDlg : public QDialog {
    Q_OBJECT
public:
    explicit CSpectraDlg(QWidget* parent = nullptr);

    // Shows the window, without taking the focus, each time the command is chosen.
    void ShowWithoutActivating();
    platform::PackFrame& frame() const { return *m_frame; }

public:
    void reject() override; // Close, Escape and the close box only hide it

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    platform::PackFrame* m_frame;
};

} // namespace mavik
