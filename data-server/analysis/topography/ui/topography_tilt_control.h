// CTopographyTiltControl: the manual tilt of a topography image pane. While "Manu Tilt" is down
// the pane shows two tilt bars (horizontal 1477 at the bottom, vertical 1478 at the right) whose
// positions are the tilt angles plus 80 degrees, and a left-button drag changes the bar's slopes
// by 0.005 per pixel. While a bar moves, the angle readout shows its angle 40 pixels beside it
// (above the horizontal bar, right of the vertical one) until the bar is let go. Every change
// sends 1386 to the topography window (which makes the surface
// ready again); the end of a drag releases "Manu Tilt" and posts 1476.
//
// User-interface thread only; owned by the pane, whose children the bars are.
#pragma once

#include <QPoint>
#include <QPointer>

#include <functional>
#include <memory>

class QScrollBar;
class QWidget;

namespace ostra {

class CAnnotationWindow;
class CTopographyDialogBar;

// A pane's command to the topography window, its parent: sent now or posted.
void TellTopographyWindow(QWidget& pane, int command, bool post);

class CTopographyTiltControl {
public:
    using BarOf = std::function<CTopographyDialogBar*()>;

    // The readout beside the bar.
    static constexpr int kReadoutDistance = 40;

    CTopographyTiltControl(QWidget& pane, BarOf bar);
    // Closes the readout.
    ~CTopographyTiltControl();
    CTopographyTiltControl(const CTopographyTiltControl&) = delete;
    CTopographyTiltControl& operator=(const CTopographyTiltControl&) = delete;
    // The two bars, hidden.
    void Create();
    // Shown with the bar's slopes while "Manu Tilt" is down, else hidden; true when shown.
    bool Show();
    // Along the pane's bottom and right edges (the pane counted at least 100 x 100).
    void Place();
    QScrollBar* TiltBar(bool horizontal) const;
    // The angle readout while a bar moves; null otherwise.
    CAnnotationWindow* Readout() const;
    void CloseReadout();
    // The mouse of the pane; true when the tilt took it.
    bool Press(const QPoint& at);
    bool Move(const QPoint& at);
    bool Release();

private:
    void OnBarMoved(bool horizontal, int position);

    QWidget& m_pane;
    BarOf m_bar;
    void ShowReadout(bool horizontal, int position);

    QPointer<QScrollBar> m_bars[2];
    QPointer<CAnnotationWindow> m_readout;
    std::unique_ptr<QObject> m_releaseWatch; // closes the readout when a bar is let go
    bool m_dragging = false;
    QPoint m_last;
};

} // namespace ostra
