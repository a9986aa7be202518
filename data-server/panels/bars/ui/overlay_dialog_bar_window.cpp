// The overlay bar's window.
#include <data-server/panels/bars/ui/overlay_dialog_bar_window.h>

#include <data-server/panels/controls/ui/bar_child_windows.h>
#include <data-server/panels/controls/ui/color_field_window.h>
#include <data-server/panels/controls/ui/kyr_toolbar_control.h>

namespace ostra {

COverlayDialogBarWindow::COverlayDialogBarWindow(COverlayDialogBar& bar)
    : CDialogBarWithPipesWindow(bar), m_bar(bar) {}

bool COverlayDialogBarWindow::Create(QWidget* parent, std::uint32_t style, unsigned barId) {
    if (!CDialogBarWithPipesWindow::Create(parent, style, barId))
        return false;
    m_colors = new CColorSelectWindow;
    QRect size;
    if (!CreateBarChildWindow(*m_colors, this, unsigned(OverlayBarButton::kColor)) ||
        !m_colors->CalcSize(size))
        return false;
    m_bar.SetColorWindowSize({size.width(), size.height()});
    m_bar.SetLineWidth(m_bar.GetLineWidth());
    OnStateChanged();
    return true;
}

bool COverlayDialogBarWindow::OnCommand(unsigned id, int notification, QWidget* control) {
    if (id == unsigned(OverlayBarButton::kColor)) {
        // The colour window is no run-time control of the bar: its choice is forwarded here.
        m_bar.OnColor(m_colors->SelectedColor());
        return true;
    }
    if (!CDialogBarWithPipesWindow::OnCommand(id, notification, control))
        return false;
    // The command is queued to the frame; Text runs its dialog here, and the frame hears the
    // command inside the dialog's loop.
    m_bar.OnClicked(std::int32_t(id));
    return true;
}

void COverlayDialogBarWindow::OnStateChanged() {
    if (!m_colors)
        return;
    if (m_colors->SelectedColor() != m_bar.GetColor())
        m_colors->SelectColor(m_bar.GetColor());
    m_colors->setVisible(m_bar.IsColorWindowShown() && !m_bar.ColorWindowRect().IsEmpty());
}

void COverlayDialogBarWindow::resizeEvent(QResizeEvent* event) {
    CDialogBarWithPipesWindow::resizeEvent(event);
    PlaceControl(m_colors, m_bar.ColorWindowRect());
    OnStateChanged();
}

} // namespace ostra
