// Extended dialog bar: creation, dynamic layout sizes, command forwarding and tool tips.
#include <data-server/ui/extended_dialog_bar.h>

#include <data-server/ui/ui_texts.h>

#include <platform/ui/control_id.h>
#include <platform/ui/dialog_template.h>
#include <platform/ui/gdi_drawing.h>

#include <QHelpEvent>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QToolTip>

namespace ostra {

CExtendedDialogBar::CExtendedDialogBar() {
    m_manager.setHostWindow(this);
}

CExtendedDialogBar::~CExtendedDialogBar() {
    m_manager.releaseOnDestroy();
}

void CExtendedDialogBar::OnBoundVScroll(QWidget* control) {
    m_manager.OnScroll(this, control);
}

void CExtendedDialogBar::OnBoundHScroll(QWidget* control) {
    m_manager.OnScroll(this, control);
}

QSize CExtendedDialogBar::CalcLayoutSize(int, int) {
    return QSize(0, 0);
}

bool CExtendedDialogBar::Create(QWidget* parent, std::uint32_t style, unsigned barId) {
    QFont font = platform::CreateStandardFont("MS Sans Serif", 8);
    m_manager.setRunTimeFont(font);
    setParent(parent);
    m_manager.setCommandTarget(parent);
    setFont(font);
    m_barId = barId;
    platform::setControlId(*this, int(barId));
    setVisible(style & platform::WS_VISIBLE);
    return true;
}

bool CExtendedDialogBar::FinishSetup() {
    return true;
}

bool CExtendedDialogBar::OnCommand(unsigned, int, QWidget*) {
    return false;
}

QSize CExtendedDialogBar::CalcDynamicLayout(int, std::uint32_t mode) {
    QSize size(0, 1);
    if (mode & LM_HORZ)
        size = (mode & LM_HORZDOCK) ? QSize(m_barLength, 55) : QSize(1, 0);
    else if (mode & LM_VERTDOCK)
        size = QSize(55, m_barLength);
    return CalcLayoutSize(size.width(), size.height());
}

void CExtendedDialogBar::SetLength(int length) {
    m_barLength = length;
    CalcDynamicLayout(0, LM_VERTDOCK);
}

int CExtendedDialogBar::GetLayoutHeight() {
    return CalcDynamicLayout(0, 0).height();
}

void CExtendedDialogBar::ResendSize() {
    QResizeEvent again(m_lastSize, m_lastSize);
    resizeEvent(&again);
}

QSize CExtendedDialogBar::sizeHint() const {
    return const_cast<CExtendedDialogBar*>(this)->CalcDynamicLayout(0, LM_HORZ | LM_HORZDOCK);
}

bool CExtendedDialogBar::OnCmdMsg(unsigned id, int notification, QWidget* control) {
    if (id == 0)
        return false;
    if (!m_manager.RouteRunTimeCommand(this, id, notification, control))
        OnCommand(id, notification, control);
    return true;
}

bool CExtendedDialogBar::routeCommand(unsigned id, int notification, QWidget* control) {
    return OnCmdMsg(id, notification, control);
}

void CExtendedDialogBar::onBoundScroll(QWidget* control, bool vertical) {
    if (vertical)
        OnBoundVScroll(control);
    else
        OnBoundHScroll(control);
}

bool CExtendedDialogBar::onStepKeyMessage(unsigned editId, int code) {
    return m_manager.OnStepKey(this, editId, code);
}

bool CExtendedDialogBar::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        // A control's tool tip is the string-table text with the control's id.
        auto* help = static_cast<QHelpEvent*>(event);
        QWidget* child = childAt(help->pos());
        while (child && child->parentWidget() != this)
            child = child->parentWidget();
        const int id = platform::controlId(child);
        const std::string text = id ? LoadUiText(unsigned(id)) : std::string();
        if (text.empty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), QString::fromStdString(text).left(79), this);
        return true;
    }
    if (event->type() == QEvent::Close)
        m_manager.OnSysCommandForBindings(this, SC_CLOSE);
    return QWidget::event(event);
}

void CExtendedDialogBar::resizeEvent(QResizeEvent* event) {
    m_lastSize = event->size();
    CalcLayoutSize(m_lastSize.width(), m_lastSize.height());
    QWidget::resizeEvent(event);
}

void CExtendedDialogBar::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    update();
}

void CExtendedDialogBar::mousePressEvent(QMouseEvent* event) {
    event->accept();
}

void CExtendedDialogBar::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
}

void CExtendedDialogBar::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
}

} // namespace ostra
