// CSelectionPopupFrame: the one-choice popup of the bars and the region editor (the colour
// palette and the line widths): a grid of items beside a button; a choice or any other end
// tells the owner with the popup's command, after which the popup goes.
#pragma once

#include <data-server/panels/controls/ui/grid_popup_window.h>

#include <QPointer>

namespace ostra {

class CSelectionPopupFrame : public GridPopupWindow {
public:
    // Opens the popup for `owner` beside `anchor` (screen coordinates); the owner receives
    // `commandId` when it ends. False when it cannot be shown.
    bool Create(QWidget* owner, unsigned commandId, const QRect& anchor);
    // Tells the owner (at once) and destroys the popup window.
    void Close();
    int SelectedIndex() const { return m_selected; }
    void SelectIndex(int index) { m_selected = index >= 0 && index < ItemCount() ? index : -1; }
    // Chooses the item as a click on it would.
    void Pick(int index);
    int CellCount() const { return ItemCount(); }
    virtual bool GetItemRect(int index, QRect& rect) const;

protected:
    // Twenty 50 x 30 cells, five to a row, 4 pixels apart.
    explicit CSelectionPopupFrame(QWidget* owner);
    // What the end of a showing does; the base closes.
    virtual void Choose();
    void OnShowingEnded(int chosen) override;

private:
    QPointer<QWidget> m_owner;
    unsigned m_commandId = 0;
    int m_selected = -1;
};

} // namespace ostra
