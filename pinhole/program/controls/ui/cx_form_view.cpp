// The form's tiled background and its tool tips.
#include <pinhole/program/controls/ui/cx_form_view.h>

#include <pinhole/program/controls/small_controls.h>

#include <platform/ui/ui_resources.h>

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

namespace irisett {

CXFormView::CXFormView(int bitmapId, QWidget* parent)
    : QWidget(parent), m_tile(platform::loadBitmapResource(bitmapId)) {
    // Children paint over the texture: labels and group headers draw no background of their
    // own.
    setAttribute(Qt::WA_OpaquePaintEvent, !m_tile.isNull());
}

void CXFormView::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    m_lastCopies = 0;
    if (m_tile.isNull()) {
        painter.fillRect(rect(), palette().window());
        return;
    }
    for (const TilePosition& at :
         TilePositions(width(), height(), m_tile.width(), m_tile.height())) {
        painter.drawImage(at.x, at.y, m_tile);
        ++m_lastCopies;
    }
}

bool CXFormView::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        if (!m_tips)
            return true;
        const auto* help = static_cast<QHelpEvent*>(event);
        QToolTip::showText(help->globalPos(),
                           QString::fromStdString(ToolHitText(help->pos().x(), help->pos().y())),
                           this, QRect(help->pos(), QSize(1, 1)));
        return true;
    }
    return QWidget::event(event);
}

} // namespace irisett
