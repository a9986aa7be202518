// Button, radio, frame, option button and static text of the control pack.
#include <platform/ui/pack_controls.h>

#include <platform/ui/vb_input.h>

#include <QMouseEvent>

namespace platform {
namespace {

void showPicture(QAbstractButton& button, const QPixmap& picture) {
    button.setIcon(QIcon(picture));
    // A null picture gives an empty icon, and the button keeps its previous icon size instead of
    // taking the pixmap's 0 by 0.
    if (!picture.isNull())
        button.setIconSize(picture.size());
}

} // namespace

PackButton::PackButton(QWidget* parent) : QPushButton(parent) {}

void PackButton::setPicture(const QPixmap& picture) {
    m_picture = picture;
    showPicture(*this, picture);
}

PackRadio::PackRadio(QWidget* parent) : QRadioButton(parent) {
    // toggled fires for both directions. When the selection moves from A to B, A reports false and
    // B reports true, and only B emits selected().
    connect(this, &QAbstractButton::toggled, this, [this](bool on) {
        if (on)
            emit selected();
    });
}

void PackRadio::setPicture(const QPixmap& picture) {
    m_picture = picture;
    showPicture(*this, picture);
}

void PackRadio::setValue(bool value) {
    // Covers selecting the item and clearing one that is already clear; neither meets the
    // exclusive rule.
    if (value || !isChecked()) {
        setChecked(value);
        return;
    }
    // An exclusive radio refuses to be cleared; a group with none selected is legal here.
    const bool exclusive = autoExclusive();
    setAutoExclusive(false);
    setChecked(false);
    // Without restoring the flag, this radio would drop out of its group and could be selected
    // together with another.
    setAutoExclusive(exclusive);
}

PackFrame::PackFrame(QWidget* parent) : QGroupBox(parent) {
    // Without tracking, Qt sends move events only while a button is held, and mouseMove would stay
    // silent for a plain hover.
    setMouseTracking(true);
}

void PackFrame::mousePressEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    emit mouseDown(vbButton(event->button()), vbShift(event->modifiers()), p.x(), p.y());
    QGroupBox::mousePressEvent(event);
}

void PackFrame::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    // A move is not caused by a button, so event->button() is empty here; the set of held buttons
    // is passed instead.
    emit mouseMove(vbButton(event->buttons()), vbShift(event->modifiers()), p.x(), p.y());
    QGroupBox::mouseMoveEvent(event);
}

void PackFrame::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    emit mouseUp(vbButton(event->button()), vbShift(event->modifiers()), p.x(), p.y());
    QGroupBox::mouseReleaseEvent(event);
}

PackOptionButton::PackOptionButton(QWidget* parent) : QPushButton(parent) {
    setCheckable(true);
    // Clicks and setValue() both end in toggled, so this one connection serves both.
    connect(this, &QAbstractButton::toggled, this, &PackOptionButton::valueChanged);
}

void PackOptionButton::setPicture(const QPixmap& picture) {
    m_picture = picture;
    showPicture(*this, picture);
}

PackStaticText::PackStaticText(QWidget* parent) : QLabel(parent) {}

} // namespace platform
