// Control sizes, placing, and mouse forwarding.
#include <data-server/ui/control_layout.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QSlider>
#include <QWidget>

#include <algorithm>

namespace ostra {
namespace {

QSize extent(const QFont& font, const QString& text) {
    const QFontMetrics metrics(font);
    return QSize(metrics.horizontalAdvance(text), metrics.height());
}

} // namespace

bool MeasureStaticText(const QWidget* window, const char* text, QRect& rect) {
    if (!window)
        return false;
    const QSize size = extent(window->font(), QString::fromUtf8(text ? text : ""));
    rect = QRect(0, 0, size.width() + 4, size.height() + 4);
    return true;
}

bool MeasureComboBox(const QComboBox* combo, const char* text, QRect& rect) {
    if (!combo)
        return false;
    QSize size = text ? extent(combo->font(), QString::fromUtf8(text)) : QSize(0, 0);
    for (int i = 0; i < combo->count(); ++i)
        size = size.expandedTo(extent(combo->font(), combo->itemText(i)));
    rect = QRect(0, 0, size.width() + 28, size.height() + 9);
    return true;
}

bool MeasureListBox(const QWidget* window, int columns, int rows, QRect& rect) {
    if (!window)
        return false;
    const QSize c = extent(window->font(), QStringLiteral("C"));
    rect = QRect(0, 0, c.width() * columns, rows * (c.height() + 1) + 1);
    return true;
}

bool MeasureCheckBox(const QWidget* window, const char* text, QRect& rect) {
    if (!window)
        return false;
    QString label = QString::fromUtf8(text ? text : "");
    if (!text) {
        if (auto* button = qobject_cast<const QAbstractButton*>(window))
            label = button->text();
    }
    if (label.isEmpty()) {
        rect = QRect(0, 0, 15, 15);
        return true;
    }
    const QSize size = extent(window->font(), label);
    rect = QRect(0, 0, size.width() + 20, std::max(15, size.height()));
    return true;
}

bool GetSpinSize(const QWidget* window, QRect& rect) {
    if (!window)
        return false;
    rect = QRect(0, 0, 18, 30);
    return true;
}

bool GetSliderSizes(const QWidget* window, QRect* vertical, QRect* horizontal) {
    if (!window)
        return false;
    if (vertical)
        *vertical = QRect(0, 0, 27, 100);
    if (horizontal)
        *horizontal = QRect(0, 0, 100, 27);
    return true;
}

int GetMaxRectWidth(std::initializer_list<const QRect*> rects) {
    int widest = 0;
    for (const QRect* r : rects) {
        if (!r)
            break;
        widest = std::max(widest, r->width());
    }
    return widest;
}

int GetMaxRectHeight(std::initializer_list<const QRect*> rects) {
    int tallest = 0;
    for (const QRect* r : rects) {
        if (!r)
            break;
        tallest = std::max(tallest, r->height());
    }
    return tallest;
}

void PositionControl(QWidget* control, const QRect& rect, bool setVisibility, bool show) {
    if (!control)
        return;
    if (setVisibility)
        control->setVisible(show && !rect.isEmpty());
    control->setGeometry(rect);
    control->update();
}

void PositionSlider(QSlider* slider, const QRect& rect, bool show) {
    if (!slider)
        return;
    slider->setVisible(show && !rect.isEmpty());
    slider->setOrientation(rect.height() > rect.width() ? Qt::Vertical : Qt::Horizontal);
    slider->setGeometry(rect);
}

void PositionComboBox(QComboBox* combo, const QRect& rect) {
    if (!combo)
        return;
    const QRect moved = rect.translated(0, 1);
    const int itemHeight = QFontMetrics(combo->font()).height();
    int bottom = moved.y() + moved.height() + combo->count() * itemHeight + 4;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QWidget* parent = combo->parentWidget();
        const int topOnScreen = parent ? parent->mapToGlobal(moved.topLeft()).y() : moved.y();
        const int deskBottom = screen->virtualGeometry().bottom() + 1;
        bottom = std::min(bottom, moved.y() + (deskBottom - topOnScreen));
        bottom = std::max(bottom, moved.y() + moved.height());
    }
    // A combo box's drop-down list opens as its own window; the box itself keeps its height.
    combo->setGeometry(QRect(moved.x(), moved.y(), moved.width(), moved.height()));
    combo->setMaxVisibleItems(
        std::max(1, (bottom - moved.y() - moved.height() - 4) / std::max(1, itemHeight)));
}

CMouseForwardingControl::CMouseForwardingControl(QWidget& control)
    : QObject(&control), m_control(&control) {
    control.installEventFilter(this);
    control.setMouseTracking(true);
}

bool CMouseForwardingControl::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_control || m_forwarding)
        return false;
    const auto type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease &&
        type != QEvent::MouseMove)
        return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    // The control handles the event first, then the parent gets a copy.
    m_forwarding = true;
    QApplication::sendEvent(m_control, event);
    m_forwarding = false;
    if (QWidget* parent = m_control ? m_control->parentWidget() : nullptr) {
        const QPointF at = m_control->mapTo(parent, mouse->position());
        QMouseEvent copy(type, at, mouse->globalPosition(), mouse->button(), mouse->buttons(),
                         mouse->modifiers());
        QApplication::sendEvent(parent, &copy);
    }
    return true;
}

} // namespace ostra
