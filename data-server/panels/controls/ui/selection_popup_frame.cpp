// One-choice popup frame.
#include <data-server/panels/controls/ui/selection_popup_frame.h>

namespace ostra {

// Runs a one-choice grid popup from Create to the command that tells its owner. Both Pick and the
// end of a showing store the selection first and then call Choose, which a subclass can override
// and which closes the popup here.
CSelectionPopupFrame::CSelectionPopupFrame(QWidget* owner) : GridPopupWindow(owner) {
    SetLayout({20, {50, 30}, 4, 5});
}

bool CSelectionPopupFrame::Create(QWidget* owner, unsigned commandId, const QRect& anchor) {
    m_owner = owner;
    m_commandId = commandId;
    return Open(anchor);
}

bool CSelectionPopupFrame::GetItemRect(int index, QRect& rect) const {
    rect = ItemRect(index);
    return !rect.isEmpty();
}

void CSelectionPopupFrame::Choose() {
    Close();
}

void CSelectionPopupFrame::OnShowingEnded(int chosen) {
    // A dismissal arrives as -1 and leaves the earlier selection in place.
    if (chosen >= 0)
        m_selected = chosen;
    Choose();
}

void CSelectionPopupFrame::Pick(int index) {
    if (index < 0 || index >= ItemCount())
        return;
    m_selected = index;
    Choose();
}

void CSelectionPopupFrame::Close() {
    // After a choice by mouse the showing is already over and this does nothing; after Pick it
    // ends here, so hiding the window reports no second end.
    StopShowing();
    TellOwnerAndDestroy(m_owner, m_commandId);
}

} // namespace ostra
