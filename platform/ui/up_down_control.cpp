// Up-down control: arrows painted as push-button frames, stepping with acceleration.
#include <platform/ui/up_down_control.h>

#include <platform/ui/button_painters.h>
#include <platform/ui/gdi_drawing.h>

#include <QDateTime>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>
#include <QTimer>

#include <algorithm>

namespace platform {

// A left press steps the position at once and starts a timer that repeats the step every 100 ms
// until the left button is released. Each step takes its direction from the pressed arrow and the
// way round of the range, and its size from the time held. The signal goes out only when the
// position really changes, so holding an arrow at the end of the range is silent.
UpDownControl::UpDownControl(QWidget* parent) : QWidget(parent), m_repeat(new QTimer(this)) {
    m_accelerations = {{{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}}};
    m_repeat->setInterval(100);
    connect(m_repeat, &QTimer::timeout, this, &UpDownControl::step);
}

void UpDownControl::setRange(std::int16_t lower, std::int16_t upper) {
    m_lower = lower;
    m_upper = upper;
    // Pulls the current position into the new range, without a signal.
    setPosition(m_position);
}

void UpDownControl::setPosition(std::int16_t position) {
    // std::clamp needs its lower bound first, which a reversed range would not give.
    const int lo = std::min(m_lower, m_upper);
    const int hi = std::max(m_lower, m_upper);
    m_position = std::int16_t(std::clamp(int(position), lo, hi));
}

void UpDownControl::setAccelerations(const std::array<std::pair<int, int>, 6>& accelerations) {
    m_accelerations = accelerations;
}

QSize UpDownControl::sizeHint() const {
    return QSize(18, 30);
}

int UpDownControl::increment() const {
    // Whole seconds only: 2999 ms count as 2.
    const qint64 heldSeconds = (QDateTime::currentMSecsSinceEpoch() - m_pressedSinceMs) / 1000;
    int inc = m_accelerations[0].second;
    // The last pair whose time has been reached wins, hence the need for ascending seconds. If the
    // pairs begin {0, 1}, {2, 5}, {5, 20}, a hold of 3 seconds gives 5.
    for (const auto& [seconds, value] : m_accelerations) {
        if (heldSeconds >= seconds)
            inc = value;
    }
    // At least 1, so that a zero or negative increment can neither stall nor reverse an arrow.
    return std::max(1, inc);
}

void UpDownControl::step() {
    if (m_pressed == 0)
        return;
    // For a range from 100 to 0 the upper arrow gives -1 * 1 = -1, toward 0.
    const int direction = (m_upper >= m_lower ? 1 : -1) * m_pressed;
    const int lo = std::min(m_lower, m_upper);
    const int hi = std::max(m_lower, m_upper);
    // Added as int and clamped before narrowing, so a step near 32767 does not wrap.
    const int next = std::clamp(int(m_position) + direction * increment(), lo, hi);
    if (next == m_position)
        return;
    m_position = std::int16_t(next);
    emit scrolled(next);
}

void UpDownControl::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    // The arrow and the start time must be set before step(), which reads both.
    m_pressed = event->position().y() < height() / 2.0 ? 1 : -1;
    m_pressedSinceMs = QDateTime::currentMSecsSinceEpoch();
    update();
    step();
    m_repeat->start();
}

void UpDownControl::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    m_pressed = 0;
    m_repeat->stop();
    update();
}

void UpDownControl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const int half = height() / 2;
    const QRect upperRect(0, 0, width(), half);
    // Takes the extra pixel of an odd height.
    const QRect lowerRect(0, half, width(), height() - half);
    DrawPushButtonFrame(painter, upperRect, m_pressed == 1, false, false);
    DrawPushButtonFrame(painter, lowerRect, m_pressed == -1, false, false);
    painter.setPen(Qt::NoPen);
    painter.setBrush(isEnabled() ? GetSysColor(SysColor::BtnText)
                                 : GetSysColor(SysColor::BtnShadow));
    const auto arrow = [&](const QRect& r, bool up) {
        const QPoint c = r.center() + (m_pressed == (up ? 1 : -1) ? QPoint(1, 1) : QPoint());
        QPolygon triangle;
        if (up)
            triangle << QPoint(c.x() - 3, c.y() + 2) << QPoint(c.x() + 3, c.y() + 2)
                     << QPoint(c.x(), c.y() - 1);
        else
            triangle << QPoint(c.x() - 3, c.y() - 1) << QPoint(c.x() + 3, c.y() - 1)
                     << QPoint(c.x(), c.y() + 2);
        painter.drawPolygon(triangle);
    };
    arrow(upperRect, true);
    arrow(lowerRect, false);
}

} // namespace platform
