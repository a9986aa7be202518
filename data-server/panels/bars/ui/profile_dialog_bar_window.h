// CProfileDialogBarWindow: the profile bar's window: its five strips and the grid of profile
// colours between the line widths and the diagram button.
#pragma once

#include <data-server/panels/bars/profile_dialog_bar.h>
#include <data-server/panels/bars/ui/dialog_bar_with_pipes_window.h>

namespace ostra {

class CProfileColorSelectWindow;

class CProfileDialogBarWindow final : public CDialogBarWithPipesWindow {
public:
    explicit CProfileDialogBarWindow(CProfileDialogBar& bar);

    bool Create(QWidget* parent, std::uint32_t style, unsigned barId) override;
    bool OnCommand(unsigned id, int notification, QWidget* control) override;
    CProfileColorSelectWindow* ColorGrid() const { return m_grid; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    CProfileDialogBar& m_bar;
    CProfileColorSelectWindow* m_grid = nullptr;
};

} // namespace ostra
