// CFcsStatusBarWindow: the window of a correlation frame's status bar: it draws the state
// (CFcsStatusBar) that the active view sets every 100 ms: the status text in a sunken box, the
// progress bar and the Stop button, which posts 8502 to the frame.
#pragma once

#include <data-server/correlation/presentation/fcs_status_bar.h>

#include <QStatusBar>

class QPushButton;

namespace ostra {

class CFcsStatusBarWindow final : public QStatusBar, private IFcsStatusBarWindow {
public:
    CFcsStatusBarWindow(CFcsStatusBar& state, QWidget* frame);
    ~CFcsStatusBarWindow() override;

    QPushButton* StopButton() const { return m_stop; }
    int PaintCount() const { return m_paints; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void RepaintProgress() override;
    void Refresh(bool stopChanged) override;
    void LayOut();
    void PlaceStop();

    CFcsStatusBar& m_state;
    QPushButton* m_stop;
    QWidget* m_frame;
    int m_height = 22;
    int m_paints = 0;
};

} // namespace ostra
