// Painting the marks map.
#include <automation/macro-host/dialogs/ui/marks_map_view.h>

#include <automation/macro-host/dialogs/marks_map_layout.h>

#include <QFontMetrics>
#include <QPainter>

namespace kyr7vba {

void CMarksMapView::SetMarks(std::vector<StageMapMark> marks) {
    m_marks = std::move(marks);
    update();
}

void CMarksMapView::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setPen(QPen(Qt::black, 1));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    const QFontMetrics metrics(font());
    const MarksMapLayout layout =
        LayOutMarksMap({0, 0, width(), height()}, metrics.height(), metrics.maxWidth(), m_marks);
    for (const MarksMapCross& cross : layout.crosses) {
        const int h = cross.halfSize;
        painter.drawLine(cross.x - h, cross.y, cross.x + h, cross.y);
        painter.drawLine(cross.x, cross.y - h, cross.x, cross.y + h);
        const QRect box(cross.label.left, cross.label.top, cross.label.Width(),
                        cross.label.Height());
        painter.save();
        painter.setClipRect(box);
        painter.drawText(box.left(), box.top() + metrics.ascent(), QString::number(cross.number));
        painter.restore();
    }
}

} // namespace kyr7vba
