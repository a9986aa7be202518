// Drop-down grid mouse rules.
#include <data-server/panels/controls/popup_pointer.h>

namespace ostra {

void PopupPointer::Begin(std::optional<ControlPoint> parkedAt) {
    m_stillDown = true;
    m_hot = -1;
    m_parkedAt = parkedAt;
}

PopupPointer::Outcome PopupPointer::Move(ControlPoint point, int item) {
    if (m_parkedAt && *m_parkedAt == point)
        return {};
    m_parkedAt.reset();
    Outcome outcome;
    if (m_stillDown) {
        outcome.repaint = item != m_hot;
        m_hot = item;
    } else if (m_hot >= 0 && item != m_hot) {
        // Once the opening click is over, a hot item is not entered again by moving back.
        m_hot = -1;
        outcome.repaint = true;
    }
    return outcome;
}

PopupPointer::Outcome PopupPointer::Down(int item) {
    m_parkedAt.reset();
    m_stillDown = false;
    m_hot = item;
    return {item >= 0, false, -1};
}

PopupPointer::Outcome PopupPointer::Up(ControlPoint point, int item) {
    if (m_stillDown) {
        m_stillDown = false;
        if (m_parkedAt && *m_parkedAt == point)
            item = -1;
        m_parkedAt.reset();
        if (item < 0)
            return {}; // the release of the opening click off the items: the popup stays open
        m_hot = item;
    }
    return {true, true, m_hot};
}

PopupPointer::Outcome PopupPointer::Dismiss() {
    return {false, true, -1};
}

} // namespace ostra
