// The button's tip.
#include <pinhole/program/controls/ui/cx_tip.h>

#include <pinhole/program/controls/small_controls.h>

#include <platform/ui/control_id.h>

#include <QCursor>
#include <QMouseEvent>
#include <QPainter>

namespace irisett {

namespace {

// Shows a pop-up text for a button once the pointer has rested in it for some timer ticks. SetText
// sizes the window and starts the timer, so before the first text no tip appears. Each timeout
// passes the pointer's place to Tick, which counts, shows or hides. Mouse presses on the pop-up go
// back to the button, and double clicks go to the onCommand callback.
QFont TipFont() {
    QFont font("Liberation Sans");
    font.setPointSize(9);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

} // namespace

// The tip is a top-level window without a Qt parent and keeps a plain pointer to its owner, so it
// must not outlive it; CXTipButton ensures this by holding the tip as a member.
CXTip::CXTip(QWidget* owner)
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint), m_owner(owner) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFont(TipFont());
    m_timer.setInterval(kTipTickMs);
    QObject::connect(&m_timer, &QTimer::timeout, this, [this] {
        const QPoint pointer = QCursor::pos();
        Tick(m_owner->rect().contains(m_owner->mapFromGlobal(pointer)), pointer);
    });
}

void CXTip::SetText(const QString& text) {
    m_text = text;
    const QFontMetrics metrics(font());
    const TipSize size = TipLayout(text.toStdString(), metrics.height(), [&](const std::string& l) {
        return metrics.horizontalAdvance(QString::fromStdString(l));
    });
    resize(size.width, size.height);
    // A new text starts the wait again, and start() restarts a timer already running.
    m_ticks = 0;
    m_timer.start();
}

void CXTip::Tick(bool pointerInOwner, const QPoint& globalPointer) {
    if (!pointerInOwner) {
        m_ticks = 0;
        hide();
        return;
    }
    // Equality, not at least: the count goes on rising, but the tip is placed once and does not
    // follow the pointer until it has left and come back.
    if (++m_ticks == kTipShowTick) {
        move(globalPointer);
        show();
    }
}

void CXTip::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::ToolTipBase));
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.setPen(palette().color(QPalette::ToolTipText));
    const int lineHeight = painter.fontMetrics().height();
    int line = 0;
    for (const std::string& text : TipLines(m_text.toStdString()))
        painter.drawText(5, 3 + line++ * lineHeight + painter.fontMetrics().ascent(),
                         QString::fromStdString(text));
}

void CXTip::mouseDoubleClickEvent(QMouseEvent* event) {
    if (onCommand)
        onCommand(platform::controlId(m_owner), 2);
    event->accept();
}

void CXTip::mousePressEvent(QMouseEvent* event) {
    // A press on the tip is a press on its button.
    QMouseEvent forwarded(event->type(), m_owner->mapFromGlobal(event->globalPosition()),
                          event->globalPosition(), event->button(), event->buttons(),
                          event->modifiers());
    QCoreApplication::sendEvent(m_owner, &forwarded);
}

CXTipButton::CXTipButton(const QString& text, QWidget* parent)
    : QPushButton(text, parent), m_tip(this) {}

} // namespace irisett
