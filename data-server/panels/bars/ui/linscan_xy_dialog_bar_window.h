// CLinscanXyDialogBarWindow: the line-scan xy bar's window: its strip of mouse modes with the
// width drop-down (six widths) and the colour drop-down (twenty swatches) on buttons 1359 and
// 1360, each showing its chosen item's picture. The choices go to the bar's state, which keeps
// them in the profile; the drop-downs show what the state holds.
#pragma once

#include <data-server/panels/bars/linscan_xy_dialog_bar.h>
#include <data-server/panels/bars/ui/dialog_bar_with_pipes_window.h>

namespace ostra {

class CLinscanXyDialogBarWindow final : public CDialogBarWithPipesWindow {
public:
    explicit CLinscanXyDialogBarWindow(CLinscanXyDialogBar& bar);

    bool Create(QWidget* parent, std::uint32_t style, unsigned barId) override;
    bool OnCommand(unsigned id, int notification, QWidget* control) override;

protected:
    void OnStateChanged() override;

private:
    bool CreatePopups();

    CLinscanXyDialogBar& m_bar;
    bool m_popupsMade = false;
};

} // namespace ostra
