// CFcsPendingPane: the result table's and the fit parameters' place in the correlation and fit
// views until those panes exist: white, with the pane's name, taking the key presses the view
// hands to its table and telling the diagrams of new data as the table does (command 1382).
// Until the table lets the user choose, the first measured curve is the current one.
#pragma once

#include <data-server/correlation/presentation/ui/fcs_view.h>

namespace ostra {

class CFcsPendingPane final : public CFcsView {
public:
    enum Role { kResultTable, kFitParameters };

    CFcsPendingPane(Role role, CFcsView& parent);

    bool IsTablePane() const override { return m_role == kResultTable; }
    // New rows: the diagrams are told, as the table tells them of the rows it shows; without a
    // current curve the first measured one becomes current, as the table's first row would.
    void OnNewData() override;
    void EnterAndUpdate() override { OnNewData(); }
    bool HandleKeyDown(QKeyEvent& event) override;
    int KeyDowns() const { return m_keyDowns; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    Role m_role;
    int m_keyDowns = 0;
};

} // namespace ostra
