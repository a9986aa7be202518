// The profile bar's window.
#include <data-server/panels/bars/ui/profile_dialog_bar_window.h>

#include <data-server/panels/controls/ui/bar_child_windows.h>
#include <data-server/panels/controls/ui/color_field_window.h>

namespace ostra {

// Adds a colour grid to a bar whose other controls come from the base class. Create measures the
// grid and hands its size and first colour to the bar; resizeEvent then puts it where the bar's
// layout says. A pick in the grid reaches the bar through OnCommand.
CProfileDialogBarWindow::CProfileDialogBarWindow(CProfileDialogBar& bar)
    : CDialogBarWithPipesWindow(bar), m_bar(bar) {}

bool CProfileDialogBarWindow::Create(QWidget* parent, std::uint32_t style, unsigned barId) {
    if (!CDialogBarWithPipesWindow::Create(parent, style, barId))
        return false;
    m_grid = new CProfileColorSelectWindow;
    QRect size;
    if (!CreateBarChildWindow(*m_grid, this, ProfileBarControl::kColorGrid) ||
        !m_grid->CalcSize(size))
        return false;
    // The bar's layout reserves room for the grid from this size, so it has to be known before the
    // grid can be placed.
    m_bar.SetColorGridSize({size.width(), size.height()});
    m_bar.SetSelectedColor(m_grid->SelectedColor());
    return true;
}

bool CProfileDialogBarWindow::OnCommand(unsigned id, int notification, QWidget* control) {
    if (id != unsigned(ProfileBarControl::kColorGrid))
        return CDialogBarWithPipesWindow::OnCommand(id, notification, control);
    // The grid is no run-time control of the bar: its choice is forwarded here.
    m_bar.SetSelectedColor(m_grid->SelectedColor());
    // Posted after the colour is stored, so that a handler asking the bar finds the new one.
    m_bar.PostCommand(ProfileBarControl::kColorGrid);
    return true;
}

void CProfileDialogBarWindow::resizeEvent(QResizeEvent* event) {
    CDialogBarWithPipesWindow::resizeEvent(event);
    PlaceControl(m_grid, m_bar.ControlLayout().colorGrid);
}

} // namespace ostra
