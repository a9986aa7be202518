// COverlayDialogBarWindow: the overlay bar's window: the tool, width, region and extract strips
// in a column at the left under the title, and the colour window below them, hidden while the
// overlay is. A click on a strip button runs the bar's own handling (widths, Multi Draw, Hide,
// the modal text dialog) after its command was queued to the frame.
#pragma once

#include <data-server/panels/bars/overlay_dialog_bar.h>
#include <data-server/panels/bars/ui/dialog_bar_with_pipes_window.h>

namespace ostra {

class CColorSelectWindow;

class COverlayDialogBarWindow final : public CDialogBarWithPipesWindow {
public:
    explicit COverlayDialogBarWindow(COverlayDialogBar& bar);

    bool Create(QWidget* parent, std::uint32_t style, unsigned barId) override;
    bool OnCommand(unsigned id, int notification, QWidget* control) override;
    CColorSelectWindow* ColorWindow() const { return m_colors; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void OnStateChanged() override;

private:
    COverlayDialogBar& m_bar;
    CColorSelectWindow* m_colors = nullptr;
};

} // namespace ostra
