// CTopographyTiltControl: the manual tilt of a topography image pane. While "Manu Tilt" is down
// the pane shows two tilt bars (horizontal 1477 at the bottom, vertical 1478 at the right) whose
// positions are the tilt angles plus 80 degrees, and a left-button drag changes the bar's slopes
// by 0.005 per pixel. Every change sends 1386 to the topography window (which makes the surface
// ready again); the end of a drag releases "Manu Tilt" and posts 1476.
//
// User-interface thread only; owned by the pane, whose children the bars are.
#pragma once

#include <QPoint>
#include <QPointer>

#include <functional>

class QScrollBar;
class QWidget;

namespace ostra {

class CTopographyDialogBar;

// A pane's command to the topography window, its parent: sent now or posted.
void TellTopographyWindow(QWidget& pane, int command, bool post);

class CTopographyTiltControl {
public:
    using BarOf = std::function<CTopographyDialogBar*()>;

    CTopographyTiltControl(QWidget& pane, BarOf bar);
    // The two bars, hidden.
    void Create();
    // Shown with the bar's slopes while "Manu Tilt" is down, else hidden; true when shown.
    bool Show();
    // Along the pane's bottom and right edges (the pane counted at least 100 x 100).
    void Place();
    QScrollBar* TiltBar(bool horizontal) const;
    // The mouse of the pane; true when the tilt took it.
    bool Press(const QPoint& at);
    bool Move(const QPoint& at);
    bool Release();

private:
    void OnBarMoved(bool horizontal, int position);

    QWidget& m_pane;
    BarOf m_bar;
    QPointer<QScrollBar> m_bars[2];
    bool m_dragging = false;
    QPoint m_last;
};

} // namespace ostra
