// Extended dialog view: its font and command routing.
#include <data-server/ui/extended_dialog_view.h>

#include <platform/ui/gdi_drawing.h>

namespace ostra {

CExtendedDialogView::CExtendedDialogView(QWidget* parent) : QWidget(parent) {
    m_manager.setHostWindow(this);
    const QFont font = platform::CreateStandardFont("MS Sans Serif", 8);
    m_manager.setRunTimeFont(font);
    setFont(font);
}

CExtendedDialogView::~CExtendedDialogView() {
    m_manager.releaseOnDestroy();
}

bool CExtendedDialogView::OnCommand(unsigned, int, QWidget*) {
    return false;
}

bool CExtendedDialogView::OnCmdMsg(unsigned id, int notification, QWidget* control) {
    if (id == 0)
        return false;
    if (!m_manager.RouteRunTimeCommand(this, id, notification, control))
        OnCommand(id, notification, control);
    return true;
}

bool CExtendedDialogView::routeCommand(unsigned id, int notification, QWidget* control) {
    return OnCmdMsg(id, notification, control);
}

void CExtendedDialogView::onBoundScroll(QWidget* control, bool) {
    m_manager.OnScroll(this, control);
}

bool CExtendedDialogView::onStepKeyMessage(unsigned editId, int code) {
    return m_manager.OnStepKey(this, editId, code);
}

} // namespace ostra
