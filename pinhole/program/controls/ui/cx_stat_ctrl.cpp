// The status lamp.
#include <pinhole/program/controls/ui/cx_stat_ctrl.h>

#include <platform/ui/ui_resources.h>

#include <QPainter>

namespace irisett {

// Draws a coloured lamp with a text beside it, looking the lamp's picture up afresh at every paint
// from the state that the model holds.
CXStatCtrl::CXStatCtrl(QString text, QWidget* parent) : QWidget(parent), m_text(std::move(text)) {}

void CXStatCtrl::SetState(std::int32_t state) {
    // The model answers whether the state changed; repaint draws before returning, where SetText
    // merely queues an update.
    if (m_model.SetState(state))
        repaint();
}

void CXStatCtrl::SetText(const QString& text) {
    m_text = text;
    update();
}

void CXStatCtrl::paintEvent(QPaintEvent* /*event*/) {
    ++m_paints;
    const std::optional<std::int32_t> id = CXStatCtrlModel::BitmapId(m_model.GetState());
    const QImage lamp = id ? platform::loadBitmapResource(*id) : QImage();
    // Without its lamp the control paints nothing.
    if (lamp.isNull())
        return;
    QPainter painter(this);
    // The lamp is scaled to a square of the control's height.
    painter.drawImage(QRect(0, 1, height(), height()), lamp);
    painter.setFont(parentWidget() ? parentWidget()->font() : font());
    painter.drawText(QRect(15, 0, width() - 15, height()), Qt::AlignLeft | Qt::AlignTop, m_text);
}

} // namespace irisett
