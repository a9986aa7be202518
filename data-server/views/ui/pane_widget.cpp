// The pane layout's Qt widgets.
#include <data-server/views/ui/pane_widget.h>

#include <data-server/views/ui/view_rect_qt.h>

namespace ostra {

void CPaneWidget::ShowPane(bool show) {
    if (m_widget)
        m_widget->setVisible(show);
}

void CPaneWidget::MovePane(const ClipRect& rect) {
    if (!m_widget)
        return;
    m_widget->setGeometry(ToQRect(rect));
    m_widget->update();
}

void CPaneWidget::DestroyPane() {
    // The QPointer turns null with the deletion, so HasPaneWindow is false afterwards and a second
    // call deletes null, which does nothing.
    delete m_widget.data();
}

} // namespace ostra
